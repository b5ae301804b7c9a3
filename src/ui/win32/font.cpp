#include "ui/win32/font.h"

#include "ui/text.h"

namespace ui::win32 {

TFont::TFont(std::string_view face, int designHeight, const TScale& scale)
    : handle_(CreateFontA(scale(designHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, TText(face).CString())) {}

TFont::~TFont() {
  if (handle_) DeleteObject(handle_);
}

}  // namespace ui::win32
