#include "dinput/x11/raw_event.h"

namespace dinput::x11 {

bool RawMotion(const XIRawEvent& event, Motion& motion) {
  motion = {};
  // raw_values holds one value per valuator set in the mask, in valuator order.
  const double* value = event.raw_values;
  bool moved = false;
  for (int valuator = 0; valuator < 2 && valuator < event.valuators.mask_len * 8; ++valuator) {
    if (!XIMaskIsSet(event.valuators.mask, valuator)) continue;
    (valuator == 0 ? motion.dx : motion.dy) = *value++;
    moved = true;
  }
  return moved;
}

bool MovesAbsolutely(const XIDeviceInfo& device) {
  for (int i = 0; i < device.num_classes; ++i) {
    if (device.classes[i]->type != XIValuatorClass) continue;
    const auto* valuator = reinterpret_cast<const XIValuatorClassInfo*>(device.classes[i]);
    if (valuator->number <= 1 && valuator->mode == XIModeAbsolute) return true;
  }
  return false;
}

}  // namespace dinput::x11
