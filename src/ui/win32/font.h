// The one font a form and all its controls share; the form owns it for as long as its window
// lives. It measures text itself, on a memory DC kept for the purpose: a window's own DC costs a
// trip to the window system each time, and a label is measured at every new caption.
#pragma once

#include <windows.h>

#include <string_view>

#include "ui/win32/scale.h"

namespace ui::win32 {

class TFont {
 public:
  TFont(std::string_view face, int designHeight, const TScale& scale);
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;
  ~TFont();

  HFONT Handle() const { return handle_; }
  // The size DrawText gives the text in this font with these flags.
  SIZE TextSize(std::string_view text, UINT format) const;

 private:
  HFONT handle_;
  HDC measuring_;
  HGDIOBJ measuringDefault_ = nullptr;  // the font the memory DC came with
};

}  // namespace ui::win32
