#include <FL/x.H>

#include "ui/fltk/display_connection.h"
#include "ui/fltk/scale.h"

namespace ui::fltk {

TScale TScale::OfScreen() {
  // A Wayland compositor scales the window's logical pixels to its outputs itself.
  if (!OnX11()) return TScale(DesignDpi);
  return TScale(DpiFromSetting(XGetDefault(fl_display, "Xft", "dpi")));
}

}  // namespace ui::fltk
