// A button that only the left mouse button works, and that tells a release over it from one off
// it by where the release itself is.
// FLTK holds back the motion it reads and drops it when a later event of the same read carries
// the pointer's position (a key, the release), so the drag that would have moved the button's
// pushed state off or back on can be lost: a release off the button then acts, and one dragged
// back on does not.
#pragma once

#include <FL/Fl_Button.H>

namespace ui::fltk {

class TReleaseJudgedButton : public Fl_Button {
 public:
  using Fl_Button::Fl_Button;

  int handle(int event) override;
};

}  // namespace ui::fltk
