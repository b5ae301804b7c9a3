#include "ui/fltk/screen_placement.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <vector>

#include "ui/fltk/display_connection.h"
#include "ui/placement.h"

namespace ui::fltk {
namespace {

std::vector<long> Cardinals(::Window window, const char* name, long count) {
  Atom type = 0;
  int format = 0;
  unsigned long got = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(fl_display, window, XInternAtom(fl_display, name, False), 0, count, False,
                         XA_CARDINAL, &type, &format, &got, &after, &data) == Success &&
      data && format == 32)
    values.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + got);
  if (data) XFree(data);
  return values;
}

// The part of the screen that the window manager leaves to windows, on the current desktop;
// the whole screen where no window manager says.
TRect WorkArea() {
  const ::Window root = RootWindow(fl_display, fl_screen);
  const std::vector<long> desktop = Cardinals(root, "_NET_CURRENT_DESKTOP", 1);
  const long index = desktop.empty() ? 0 : desktop[0];
  const std::vector<long> areas = Cardinals(root, "_NET_WORKAREA", 4 * (index + 1));
  if (areas.size() >= static_cast<std::size_t>(4 * (index + 1))) {
    const long* area = &areas[static_cast<std::size_t>(4 * index)];
    if (area[2] > 0 && area[3] > 0)
      return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
              static_cast<int>(area[3])};
  }
  return {0, 0, DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen)};
}

}  // namespace

TScreenPlacement::TScreenPlacement(Fl_Window& window, int designLeft, int designTop)
    : window_(window), designLeft_(designLeft), designTop_(designTop) {
  // A Wayland compositor places its windows itself: a client cannot.
  if (!OnX11()) return;
  const TRect placed = PlaceInside({designLeft, designTop, window.w(), window.h()}, WorkArea());
  window_.position(placed.Left, placed.Top);
  Fl::add_system_handler(&WatchMapping, this);
}

TScreenPlacement::~TScreenPlacement() {
  Fl::remove_system_handler(&WatchMapping);
}

int TScreenPlacement::WatchMapping(void* event, void* data) {
  auto& self = *static_cast<TScreenPlacement*>(data);
  const XEvent& x = *static_cast<const XEvent*>(event);
  if (x.type == MapNotify && !self.placed_ && self.window_.shown() &&
      x.xmap.window == fl_xid(&self.window_)) {
    self.placed_ = true;
    self.PlaceFramed();
  }
  return 0;
}

// Once: after that the window is where the user puts it. Where the frame fits with the window at
// the design position, nothing moves.
void TScreenPlacement::PlaceFramed() {
  // Left, right, top, bottom.
  const std::vector<long> extents = Cardinals(fl_xid(&window_), "_NET_FRAME_EXTENTS", 4);
  if (extents.size() != 4) return;
  const int left = static_cast<int>(extents[0]);
  const int top = static_cast<int>(extents[2]);
  const TRect frame{designLeft_ - left, designTop_ - top,
                    window_.w() + left + static_cast<int>(extents[1]),
                    window_.h() + top + static_cast<int>(extents[3])};
  const TRect placed = PlaceInside(frame, WorkArea());
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(fl_display, fl_xid(&window_), RootWindow(fl_display, fl_screen), 0, 0, &x,
                        &y, &child);
  if (x == placed.Left + left && y == placed.Top + top) return;
  window_.position(placed.Left + left, placed.Top + top);
}

}  // namespace ui::fltk
