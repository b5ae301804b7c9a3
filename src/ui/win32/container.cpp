/*
 * Answers a few messages in place of the native group box and leaves the others to TNativeControl.
 */
#include "ui/win32/container.h"

namespace ui::win32 {

TContainer::TContainer(TControl& control, TForm& form) : TNativeControl(control, form, kFrame) {}

LRESULT TContainer::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The form's result goes back unchanged: for the colour messages it is the brush the child's
      // background is painted with.
      return SendMessageA(Form().Window(), msg, wParam, lParam);
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(Window(), &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, TFormWindow::Background());
      return 1;
    }
  }
  return TNativeControl::Message(msg, wParam, lParam);
}

}  // namespace ui::win32
