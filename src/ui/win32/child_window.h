// Creates the native child windows of a form: positioned in design pixels, scaled to the screen
// and set in the form's font.
#pragma once

#include <windows.h>

#include "ui/layout.h"

namespace ui::win32 {

class TFormWindow;

struct TChildWindowSpec {
  const char* ClassName;
  DWORD Style;  // beyond WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS
  DWORD ExStyle;
  const char* Caption;
  TRect Bounds;  // design pixels, relative to the parent's client area
  HWND Parent;
  int Id;
};

HWND CreateChildWindow(const TChildWindowSpec& spec, const TFormWindow& form);

}  // namespace ui::win32
