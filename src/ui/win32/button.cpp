// A push button. While it has the focus it is the default button, as in a dialog: it shows the
// heavier frame, and the form names it to IsDialogMessage, which turns Enter into a click on it.
#include "ui/win32/control_peers.h"
#include "ui/win32/native_control.h"

namespace ui::win32 {
namespace {

class TButtonPeer final : public TNativeControl {
 public:
  TButtonPeer(TControl& button, TForm& form)
      : TNativeControl(button, form, {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0}) {}

  void Notified(HWND, unsigned code) override {
    if (code == BN_CLICKED) Control().Click();
  }

 private:
  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS)
      SendMessageA(Window(), BM_SETSTYLE, msg == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                   TRUE);
    return TNativeControl::Message(msg, wParam, lParam);
  }
};

}  // namespace

std::unique_ptr<TControlPeer> CreateButtonPeer(TControl& button, TForm& form) {
  return std::make_unique<TButtonPeer>(button, form);
}

}  // namespace ui::win32
