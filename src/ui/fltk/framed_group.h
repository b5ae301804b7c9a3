// A Windows group box: an etched frame whose top edge runs through the middle of the caption,
// the caption drawn on the form's background over it, near the left.
#pragma once

#include <FL/Fl_Group.H>

namespace ui::fltk {

class TFramedGroup : public Fl_Group {
 public:
  TFramedGroup();

 protected:
  void draw() override;
};

}  // namespace ui::fltk
