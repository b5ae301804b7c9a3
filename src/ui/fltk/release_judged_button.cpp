#include "ui/fltk/release_judged_button.h"

#include <FL/Fl.H>

namespace ui::fltk {

int TReleaseJudgedButton::handle(int event) {
  // Only the left button works it, as on Windows: the others' presses and releases pass it by,
  // also while the left one holds it pushed.
  if ((event == FL_PUSH || event == FL_RELEASE) && Fl::event_button() != FL_LEFT_MOUSE) return 0;
  // The release's position stands for the last motion: a drag to it first sets the pushed state
  // as that motion would have, and the release then acts on that state.
  if (event == FL_RELEASE) Fl_Button::handle(FL_DRAG);
  return Fl_Button::handle(event);
}

}  // namespace ui::fltk
