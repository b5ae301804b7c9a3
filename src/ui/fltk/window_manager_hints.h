// What the window manager says of the screen and of our frame comes in properties that any
// client may set to anything: each value is checked before it is used, and one that makes no
// sense on this screen counts as not given.
#pragma once

#include <optional>
#include <vector>

#include "ui/layout.h"

namespace ui::fltk {

// A window property as the X server hands it over: the atom of its type, its format (8, 16 or
// 32, 0 for no property) and, for format 32, its items as Xlib gives them, one long each.
struct TPropertyValue {
  unsigned long Type = 0;
  int Format = 0;
  std::vector<long> Items;
};

// The screen's size in pixels, which every position and size given must lie within.
struct TScreenSize {
  int Width;
  int Height;
};

// The work area of the current desktop, from _NET_WORKAREA if it gives one that lies on the
// screen. The desktop is _NET_CURRENT_DESKTOP's, or the first when it names none of those.
std::optional<TRect> WorkAreaOf(const TPropertyValue& currentDesktop,
                                const TPropertyValue& workAreas, TScreenSize screen);

struct TFrameExtents {
  int Left;
  int Right;
  int Top;
  int Bottom;
};

// The frame around a window, from its _NET_FRAME_EXTENTS, if that is four borders that fit on
// the screen together.
std::optional<TFrameExtents> FrameExtentsOf(const TPropertyValue& extents, TScreenSize screen);

}  // namespace ui::fltk
