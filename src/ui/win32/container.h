// A framed box that holds windows of its own, as group boxes and radio groups do. The frame is a
// standard group box, which neither reports its children's notifications nor paints its interior:
// it passes the first on to the form and fills the second itself.
#pragma once

#include "ui/win32/native_control.h"

namespace ui::win32 {

class TContainer : public TNativeControl {
 protected:
  TContainer(TControl& control, TForm& form);
  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // A constant in the program's image, not one built for each call. WS_EX_CONTROLPARENT lets
  // the dialog keys reach the windows inside.
  static constexpr TWindowClass kFrame{"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN,
                                       WS_EX_CONTROLPARENT};
};

}  // namespace ui::win32
