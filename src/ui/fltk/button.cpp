// A push button, drawn as the Windows program draws it: white inside a one-pixel grey border,
// the focus dotted inside. Enter presses the focused one, as in a dialog whose default button
// follows the focus; FLTK's buttons answer Space only.
#include "ui/fltk/colors.h"
#include "ui/fltk/control_peers.h"
#include "ui/fltk/widget_control.h"

// After ui's headers: X's define a macro None, which ui uses as a name.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>

namespace ui::fltk {
namespace {

class TPushButton final : public Fl_Button {
 public:
  explicit TPushButton(TControl& control) : Fl_Button(0, 0, 0, 0), control_(control) {
    callback([](Fl_Widget*, void* pressed) { static_cast<TControl*>(pressed)->Click(); },
             &control_);
  }

  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::focus() == this &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
      do_callback();
      return 1;
    }
    return Fl_Button::handle(event);
  }

  void draw() override {
    fl_color(value() ? fl_rgb_color(kPushedGrey) : FL_WHITE);
    fl_rectf(x() + 1, y() + 1, w() - 2, h() - 2);
    fl_color(fl_rgb_color(kFrameGrey));
    fl_rect(x(), y(), w(), h());
    draw_label();
    if (Fl::focus() == this) draw_focus(FL_NO_BOX, x() + 3, y() + 3, w() - 6, h() - 6);
  }

 private:
  TControl& control_;
};

class TButtonPeer final : public TWidgetControl {
 public:
  TButtonPeer(TControl& button, TForm& form)
      : TWidgetControl(button, form, new TPushButton(button)) {}
};

}  // namespace

std::unique_ptr<TControlPeer> CreateButtonPeer(TControl& button, TForm& form) {
  return std::make_unique<TButtonPeer>(button, form);
}

}  // namespace ui::fltk
