/*
 * Creates a form's font and measures text in it, normally on a memory DC that keeps the font
 * selected from construction to destruction, and on the screen's DC if there is none.
 */
#include "ui/win32/font.h"

#include "ui/text.h"

namespace ui::win32 {
namespace {

SIZE Measure(HDC dc, std::string_view text, UINT format) {
  RECT extent{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and only sizes the rectangle; as that starts at 0,0, its right and
  // bottom are the width and height.
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &extent, DT_CALCRECT | format);
  return {extent.right, extent.bottom};
}

}  // namespace

TFont::TFont(std::string_view face, int designHeight, const TScale& scale)
    : handle_(CreateFontA(scale(designHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, TText(face).CString())),
      measuring_(CreateCompatibleDC(nullptr)) {
  if (measuring_ && handle_) measuringDefault_ = SelectObject(measuring_, handle_);
}

TFont::~TFont() {
  if (measuring_) {
    // A font must not be deleted while it is selected into a DC, so the original one goes back
    // first.
    if (measuringDefault_) SelectObject(measuring_, measuringDefault_);
    DeleteDC(measuring_);
  }
  if (handle_) DeleteObject(handle_);
}

SIZE TFont::TextSize(std::string_view text, UINT format) const {
  if (measuring_) return Measure(measuring_, text, format);
  // Without a DC of its own, on the screen's, as every label would be measured otherwise.
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, handle_);
  const SIZE size = Measure(screen, text, format);
  // The screen's DC is borrowed and is returned with the font it came with.
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return size;
}

}  // namespace ui::win32
