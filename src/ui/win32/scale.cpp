/*
 * Builds a scale from the vertical dots per inch of the screen.
 */
#include "ui/win32/scale.h"

namespace ui::win32 {

TScale TScale::OfScreen() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return TScale(dpi);
}

}  // namespace ui::win32
