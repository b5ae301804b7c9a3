#include "ui/win32/font.h"

namespace ui::win32 {

TFont::TFont(const std::string& face, int designHeight, const TScale& scale)
    : handle_(CreateFontA(scale(designHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, face.c_str())) {}

TFont::~TFont() {
  if (handle_) DeleteObject(handle_);
}

}  // namespace ui::win32
