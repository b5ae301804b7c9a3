// Layouts are drawn at 96 dots per inch; a denser screen gets proportionally more pixels.
#pragma once

#include <windows.h>

#include "ui/layout.h"

namespace ui::win32 {

class TScale {
 public:
  static TScale OfScreen();

  int operator()(int designPixels) const { return MulDiv(designPixels, dpi_, DesignDpi); }
  TRect operator()(const TRect& design) const {
    return {(*this)(design.Left), (*this)(design.Top), (*this)(design.Width),
            (*this)(design.Height)};
  }

 private:
  static constexpr int DesignDpi = 96;
  explicit TScale(int dpi) : dpi_(dpi) {}

  int dpi_;
};

}  // namespace ui::win32
