// Where a window goes on the screen: at its design position if it fits in the area there, and
// otherwise moved no further than it takes to fit, keeping its top-left corner in the area
// when it is larger than the area.
#pragma once

#include <algorithm>

#include "ui/layout.h"

namespace ui {

constexpr TRect PlaceInside(const TRect& window, const TRect& area) {
  const auto along = [](int at, int size, int areaStart, int areaSize) {
    return std::max(areaStart, std::min(at, areaStart + areaSize - size));
  };
  return {along(window.Left, window.Width, area.Left, area.Width),
          along(window.Top, window.Height, area.Top, area.Height), window.Width, window.Height};
}

}  // namespace ui
