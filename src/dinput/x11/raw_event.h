// Reading XInput 2 raw pointer events and the devices they come from: pure, so that what is
// counted as motion is decided in one place.
#pragma once

#include <X11/extensions/XInput2.h>

namespace dinput::x11 {

struct Motion {
  double dx = 0;
  double dy = 0;
};

// The device's own X and Y movement (valuators 0 and 1, before acceleration and any
// transformation the server applies), or false when the event moves neither.
bool RawMotion(const XIRawEvent& event, Motion& motion);

// A device whose X or Y valuator is absolute (a tablet, a touch screen, a virtual machine's
// pointer) reports positions, not movement.
bool MovesAbsolutely(const XIDeviceInfo& device);

}  // namespace dinput::x11
