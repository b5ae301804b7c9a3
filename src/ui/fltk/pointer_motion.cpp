/*
 * Narrows the event selection of a shown window; one without an X window, or whose attributes
 * cannot be read, is left as it is.
 */
#include "ui/fltk/pointer_motion.h"

#include <FL/x.H>

namespace ui::fltk {

void SelectMotionOnlyWhileDragging(const Fl_Window& window) {
  const ::Window xid = fl_xid(&window);
  XWindowAttributes attributes;
  if (!xid || !XGetWindowAttributes(fl_display, xid, &attributes)) return;
  const long mask = (attributes.your_event_mask & ~PointerMotionMask) | ButtonMotionMask;
  if (mask != attributes.your_event_mask) XSelectInput(fl_display, xid, mask);
}

}  // namespace ui::fltk
