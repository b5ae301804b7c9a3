/*
 * Sorts X focus events by type, detail and mode: FocusOut with NotifyNonlinear is Lost in mode
 * NotifyNormal, but Unchanged in mode NotifyGrab.
 */
#include "ui/fltk/activation.h"

#include <X11/X.h>

namespace ui::fltk {

TActivation ActivationOf(int type, int mode, int detail) {
  if (type != FocusIn && type != FocusOut) return TActivation::Unchanged;
  if (detail == NotifyPointer || detail == NotifyInferior) return TActivation::Unchanged;
  if (mode == NotifyGrab || mode == NotifyUngrab) return TActivation::Unchanged;
  return type == FocusIn ? TActivation::Gained : TActivation::Lost;
}

}  // namespace ui::fltk
