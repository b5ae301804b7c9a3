#include "ui/fltk/pointer_motion.h"

#include <FL/x.H>

#include "ui/fltk/display_connection.h"

namespace ui::fltk {

void SelectMotionOnlyWhileDragging(const Fl_Window& window) {
  if (!OnX11()) return;
  const ::Window xid = fl_xid(&window);
  XWindowAttributes attributes;
  if (!xid || !XGetWindowAttributes(fl_display, xid, &attributes)) return;
  const long mask = (attributes.your_event_mask & ~PointerMotionMask) | ButtonMotionMask;
  if (mask != attributes.your_event_mask) XSelectInput(fl_display, xid, mask);
}

}  // namespace ui::fltk
