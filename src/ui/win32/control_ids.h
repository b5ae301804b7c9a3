// How the native windows of a form can be found from outside, e.g. by a program that drives it.
#pragma once

namespace ui::win32 {

inline constexpr char FormClassName[] = "VelmoUiForm";

// The dialog ID of the control at this position of TFormSpec::Controls.
constexpr int ControlId(int controlIndex) {
  return 100 + controlIndex;
}

// The dialog ID of one item of the radio group at this position of TFormSpec::Controls.
constexpr int RadioItemId(int controlIndex, int item) {
  return 1000 + 10 * controlIndex + item;
}

}  // namespace ui::win32
