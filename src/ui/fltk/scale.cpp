/*
 * Integer scaling from design pixels to screen pixels, and the reading of the density it uses.
 */
#include "ui/fltk/scale.h"

#include <cmath>
#include <cstdlib>

namespace ui::fltk {

int TScale::operator()(int designPixels) const {
  // Widened before multiplying, so that the product cannot overflow. At 144 dpi, 75 gives (10800 +
  // 48) / 96 = 113, and -75 gives -113.
  const long long scaled = static_cast<long long>(designPixels) * dpi_;
  const long long half = DesignDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / DesignDpi
                                      : -((-scaled + half) / DesignDpi));
}

int DpiFromSetting(const char* setting) {
  if (!setting) return TScale::DesignDpi;
  char* end = nullptr;
  const double dpi = std::strtod(setting, &end);
  // Beyond what any screen has: a typing error, not a density.
  if (end == setting || *end != '\0' || !(dpi >= 24 && dpi <= 960)) return TScale::DesignDpi;
  return static_cast<int>(std::lround(dpi));
}

}  // namespace ui::fltk
