// Layouts are drawn at 96 dots per inch; a denser screen gets proportionally more pixels.
#pragma once

#include "ui/layout.h"

namespace ui::fltk {

class TScale {
 public:
  static constexpr int DesignDpi = 96;
  // The screen's logical density: the Xft.dpi setting that X desktops use for it (the
  // counterpart of Windows' display scaling), else the design's own.
  static TScale OfScreen();
  explicit TScale(int dpi) : dpi_(dpi) {}

  // Rounded to the nearest pixel, halves away from zero, as Windows' MulDiv does.
  int operator()(int designPixels) const;
  TRect operator()(const TRect& design) const {
    return {(*this)(design.Left), (*this)(design.Top), (*this)(design.Width),
            (*this)(design.Height)};
  }
  int Dpi() const { return dpi_; }

 private:
  int dpi_;
};

// The density an Xft.dpi value names ("96", "144.5"); the design's for none or nonsense.
int DpiFromSetting(const char* setting);

}  // namespace ui::fltk
