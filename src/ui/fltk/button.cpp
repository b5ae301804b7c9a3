// A push button of the form: a press raises the control's click.
#include "ui/fltk/control_peers.h"
#include "ui/fltk/push_button.h"
#include "ui/fltk/widget_control.h"

namespace ui::fltk {
namespace {

class TButtonPeer final : public TWidgetControl {
 public:
  // The cast relies on the form's peer being a TFormWindow, the kind this backend's CreateFormPeer
  // makes.
  TButtonPeer(TControl& button, TForm& form)
      : TWidgetControl(button, form,
                       MakeButton(button, static_cast<const TFormWindow&>(form.Peer()).Font())) {}

 private:
  static TPushButton* MakeButton(TControl& button, const TFont& font) {
    auto* made = new TPushButton(font);
    // FLTK keeps only a plain function pointer and a void pointer, so the lambda captures nothing
    // and the control must outlive the widget's last callback.
    made->callback([](Fl_Widget*, void* pressed) { static_cast<TControl*>(pressed)->Click(); },
                   &button);
    return made;
  }
};

}  // namespace

std::unique_ptr<TControlPeer> CreateButtonPeer(TControl& button, TForm& form) {
  return std::make_unique<TButtonPeer>(button, form);
}

}  // namespace ui::fltk
