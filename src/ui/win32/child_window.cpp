/*
 * Makes one native child window with the scale and font of its form, which must therefore have
 * both before its first control is made.
 */
#include "ui/win32/child_window.h"

#include "ui/win32/form_window.h"

namespace ui::win32 {

HWND CreateChildWindow(const TChildWindowSpec& spec, const TFormWindow& form) {
  const TRect bounds = form.Scale()(spec.Bounds);
  // For a child window the menu argument carries the control's ID.
  HWND window = CreateWindowExA(spec.ExStyle, spec.ClassName, spec.Caption,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | spec.Style, bounds.Left,
                                bounds.Top, bounds.Width, bounds.Height, spec.Parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.Id)),
                                GetModuleHandleA(nullptr), nullptr);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(form.Font()), FALSE);
  return window;
}

}  // namespace ui::win32
