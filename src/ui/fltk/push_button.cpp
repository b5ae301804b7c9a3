/*
 * Draws the whole button itself and turns Enter into its callback; other events go to the base
 * class, which judges clicks.
 */
#include "ui/fltk/push_button.h"

#include "ui/fltk/colors.h"

// After ui's headers: X's define a macro None, which ui uses as a name.
#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace ui::fltk {

TPushButton::TPushButton(const TFont& font) : TReleaseJudgedButton(0, 0, 0, 0) {
  labelfont(font.Face);
  labelsize(font.Size);
}

int TPushButton::handle(int event) {
  // Without the focus test, Enter sent to this button while another widget has the focus would
  // press it.
  if (event == FL_KEYBOARD && Fl::focus() == this &&
      (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
    do_callback();
    return 1;
  }
  return TReleaseJudgedButton::handle(event);
}

void TPushButton::draw() {
  // value() is nonzero while the button is held down.
  fl_color(value() ? fl_rgb_color(kPushedGrey) : FL_WHITE);
  fl_rectf(x() + 1, y() + 1, w() - 2, h() - 2);
  fl_color(fl_rgb_color(kFrameGrey));
  fl_rect(x(), y(), w(), h());
  draw_label();
  if (Fl::focus() == this) draw_focus(FL_NO_BOX, x() + 3, y() + 3, w() - 6, h() - 6);
}

}  // namespace ui::fltk
