#include "ui/fltk/screen_placement.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <optional>

#include "ui/fltk/display_connection.h"
#include "ui/fltk/window_manager_hints.h"
#include "ui/placement.h"

namespace ui::fltk {
namespace {

// More items than any of the properties read here holds for a sensible value: _NET_WORKAREA's
// four for each of 1024 desktops.
constexpr long kMostItems = 4 * 1024;

// A property longer than that is taken as none.
TPropertyValue ReadProperty(::Window window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long got = 0, after = 0;
  unsigned char* data = nullptr;
  TPropertyValue value;
  if (XGetWindowProperty(fl_display, window, XInternAtom(fl_display, name, False), 0, kMostItems,
                         False, AnyPropertyType, &type, &format, &got, &after, &data) == Success &&
      after == 0) {
    value.Type = type;
    value.Format = format;
    if (data && format == 32)
      value.Items.assign(reinterpret_cast<const long*>(data),
                         reinterpret_cast<const long*>(data) + got);
  }
  if (data) XFree(data);
  return value;
}

TScreenSize ScreenSize() {
  return {DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen)};
}

// The part of the screen that the window manager leaves to windows, on the current desktop;
// the whole screen where no window manager says.
TRect WorkArea() {
  const ::Window root = RootWindow(fl_display, fl_screen);
  const TScreenSize screen = ScreenSize();
  return WorkAreaOf(ReadProperty(root, "_NET_CURRENT_DESKTOP"), ReadProperty(root, "_NET_WORKAREA"),
                    screen)
      .value_or(TRect{0, 0, screen.Width, screen.Height});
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

// The handler holds a pointer to this object, so it must be gone before the object is.
TScreenPlacement::~TScreenPlacement() {
  Fl::remove_system_handler(&WatchMapping);
}

int TScreenPlacement::WatchMapping(void* event, void* data) {
  auto& self = *static_cast<TScreenPlacement*>(data);
  const XEvent& x = *static_cast<const XEvent*>(event);
  // shown() comes before fl_xid, as the window has no X id until then.
  if (x.type == MapNotify && !self.placed_ && self.window_.shown() &&
      x.xmap.window == fl_xid(&self.window_)) {
    // Set before placing, so a later mapping, as after an iconify, leaves the window alone.
    self.placed_ = true;
    self.PlaceFramed();
  }
  // Zero leaves the event to FLTK, which needs it too.
  return 0;
}

// Once: after that the window is where the user puts it. Where the frame fits with the window at
// the design position, nothing moves.
void TScreenPlacement::PlaceFramed() {
  const std::optional<TFrameExtents> extents =
      FrameExtentsOf(ReadProperty(fl_xid(&window_), "_NET_FRAME_EXTENTS"), ScreenSize());
  if (!extents) return;
  const int left = extents->Left;
  const int top = extents->Top;
  const TRect frame{designLeft_ - left, designTop_ - top, window_.w() + left + extents->Right,
                    window_.h() + top + extents->Bottom};
  const TRect placed = PlaceInside(frame, WorkArea());
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(fl_display, fl_xid(&window_), RootWindow(fl_display, fl_screen), 0, 0, &x,
                        &y, &child);
  if (x == placed.Left + left && y == placed.Top + top) return;
  window_.position(placed.Left + left, placed.Top + top);
}

}  // namespace ui::fltk
