/*
 * Reads the density from the X resources; an unset one comes back null and gives 96.
 */
#include <FL/x.H>

#include "ui/fltk/scale.h"

namespace ui::fltk {

TScale TScale::OfScreen() {
  return TScale(DpiFromSetting(XGetDefault(fl_display, "Xft", "dpi")));
}

}  // namespace ui::fltk
