/*
 * Measures text with GDI without painting it: a font scaled to the density goes into a memory DC,
 * and DrawTextA only computes the rectangle.
 */
#include "text_extent.h"

#include <string>

namespace e2e {

// The negative height asks for character height, not cell height, and MulDiv rounds: at 120 dpi,
// 13.75 becomes 14 pixels.
HFONT CreateFormFont(int dpi) {
  // "MS Sans Serif", 11 pixels high at 96 dpi.
  return CreateFontA(-MulDiv(11, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

SIZE TextExtent(std::string_view text, int dpi) {
  HFONT font = CreateFormFont(dpi);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  RECT rect{0, 0, 0, 0};
  const std::string copy(text);
  DrawTextA(dc, copy.c_str(), static_cast<int>(copy.size()), &rect,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  // A font still selected into a DC must not be deleted.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(font);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace e2e
