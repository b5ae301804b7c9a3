// A push button. Enter presses the focused one, as in a dialog whose default button follows the
// focus; FLTK's buttons answer Space only.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include "ui/fltk/control_peers.h"
#include "ui/fltk/widget_control.h"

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
