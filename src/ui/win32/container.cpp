#include "ui/win32/container.h"

namespace ui::win32 {

// WS_EX_CONTROLPARENT lets the dialog keys reach the windows inside.
TContainer::TContainer(TControl& control, TForm& form)
    : TNativeControl(control, form,
                     {"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT}) {}

LRESULT TContainer::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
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
