// The one font a form and all its controls share; the form owns it for as long as its window
// lives.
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

 private:
  HFONT handle_;
};

}  // namespace ui::win32
