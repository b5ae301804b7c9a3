// One item of a radio group, drawn as Windows draws it: a round white well with a dot while
// selected, the caption beside it, and the focus marked around the caption alone.
#pragma once

#include "ui/fltk/font.h"
#include "ui/fltk/release_judged_button.h"

namespace ui::fltk {

class TRadioItem final : public TReleaseJudgedButton {
 public:
  TRadioItem(const TFont& font, int x, int y, int w, int h);

 protected:
  void draw() override;

 private:
  int wellSize_;
  int lineHeight_;
};

}  // namespace ui::fltk
