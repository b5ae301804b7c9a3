// A Windows group box: a one-pixel grey frame whose top edge runs through the caption, the
// caption drawn on the form's background over it, near the left.
#pragma once

#include <FL/Fl_Group.H>

#include "ui/fltk/scale.h"

namespace ui::fltk {

class TFramedGroup : public Fl_Group {
 public:
  explicit TFramedGroup(const TScale& scale);

 protected:
  void draw() override;

 private:
  // From the group's top left corner.
  int frameTop_;
  int captionLeft_;
  int captionBaseline_;
  int captionHeight_;
};

}  // namespace ui::fltk
