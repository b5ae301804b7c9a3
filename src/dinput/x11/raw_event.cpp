#include "dinput/x11/raw_event.h"

namespace dinput::x11 {

bool RawMotion(const XIRawEvent& event, Motion& motion) {
  motion = {};
  // raw_values holds one value per valuator set in the mask, in valuator order.
  const double* value = event.raw_values;
  // Tells an event with neither axis, such as one for a scroll valuator alone, from a motion of
  // zero. When only valuator 1 is set, the first value is Y.
  bool moved = false;
  for (int valuator = 0; valuator < 2 && valuator < event.valuators.mask_len * 8; ++valuator) {
    if (!XIMaskIsSet(event.valuators.mask, valuator)) continue;
    (valuator == 0 ? motion.dx : motion.dy) = *value++;
    moved = true;
  }
  return moved;
}

namespace {

Position XAndY(const XIValuatorState& valuators) {
  Position position;
  // One value per valuator set in the mask, in valuator order.
  const double* value = valuators.values;
  for (int valuator = 0; valuator < valuators.mask_len * 8; ++valuator) {
    if (!XIMaskIsSet(valuators.mask, valuator)) continue;
    if (valuator == 0) {
      position.hasX = true;
      position.x = *value;
    } else if (valuator == 1) {
      position.hasY = true;
      position.y = *value;
    } else {
      break;
    }
    ++value;
  }
  return position;
}

}  // namespace

double RawScroll(const XIRawEvent& event, const Axes& axes) {
  if (axes.scrollValuator < 0 || axes.scrollIncrement == 0) return 0;
  const double* value = event.raw_values;
  for (int valuator = 0; valuator < event.valuators.mask_len * 8; ++valuator) {
    if (!XIMaskIsSet(event.valuators.mask, valuator)) continue;
    // The valuator grows toward the user, as button 5 scrolls.
    if (valuator == axes.scrollValuator) return -*value / axes.scrollIncrement;
    ++value;
  }
  return 0;
}

Position Applied(const XIRawEvent& event) {
  return XAndY(event.valuators);
}

Position Reached(const XIDeviceEvent& event) {
  return XAndY(event.valuators);
}

Axes AxesOf(const XIDeviceInfo& device) {
  Axes axes;
  axes.absolute = MovesAbsolutely(device);
  for (int i = 0; i < device.num_classes; ++i) {
    if (device.classes[i]->type == XIScrollClass) {
      const auto* scroll = reinterpret_cast<const XIScrollClassInfo*>(device.classes[i]);
      // A valuator the server makes no buttons from comes with the device's own buttons, which
      // are read instead.
      if (scroll->scroll_type == XIScrollTypeVertical &&
          !(scroll->flags & XIScrollFlagNoEmulation)) {
        axes.scrollValuator = scroll->number;
        axes.scrollIncrement = scroll->increment;
      }
    }
    if (device.classes[i]->type != XIValuatorClass) continue;
    const auto* valuator = reinterpret_cast<const XIValuatorClassInfo*>(device.classes[i]);
    if (valuator->number > 1) continue;
    axes.min[valuator->number] = valuator->min;
    axes.max[valuator->number] = valuator->max;
  }
  return axes;
}

double ToScreen(const Axes& axes, int axis, double value, int screenSize) {
  // Both ends of the range count, hence the 1. For a range of 0 to 65535 on a 1920 pixel screen,
  // 32768 becomes 32768 * 1920 / 65536 = 960.
  const double span = axes.max[axis] - axes.min[axis] + 1;
  // Relative devices and empty ranges keep their value, which also avoids dividing by zero.
  if (!axes.absolute || span <= 1) return value;
  return (value - axes.min[axis]) * screenSize / span;
}

// One absolute axis among X and Y is enough to count the whole device as absolute.
bool MovesAbsolutely(const XIDeviceInfo& device) {
  for (int i = 0; i < device.num_classes; ++i) {
    if (device.classes[i]->type != XIValuatorClass) continue;
    const auto* valuator = reinterpret_cast<const XIValuatorClassInfo*>(device.classes[i]);
    if (valuator->number <= 1 && valuator->mode == XIModeAbsolute) return true;
  }
  return false;
}

}  // namespace dinput::x11
