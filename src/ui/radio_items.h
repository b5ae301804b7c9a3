// Where a radio group's items sit inside its frame, the same on every platform.
#pragma once

#include "ui/layout.h"

namespace ui {

// The height of the form's text at 96 dpi, which the items are laid out around.
inline constexpr int DesignTextHeight = 13;

// Item k of n, in design pixels relative to the frame: the rows share the height below the
// caption, and the part that does not divide evenly is split above and below them.
constexpr TRect RadioItemBounds(const TRect& frame, int k, int n) {
  const int rows = frame.Height - DesignTextHeight - 5;
  const int rowHeight = rows / n;
  return {8, DesignTextHeight + 1 + (rows % n) / 2 + k * rowHeight, frame.Width - 10, rowHeight};
}

}  // namespace ui
