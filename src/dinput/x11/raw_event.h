// Reading XInput 2 raw pointer events and the devices they come from: pure, so that what is
// counted as motion is decided in one place.
#pragma once

#include <X11/extensions/XInput2.h>

namespace dinput::x11 {

struct Motion {
  double dx = 0;
  double dy = 0;
};

// X and Y, each where the event has it.
struct Position {
  bool hasX = false;
  bool hasY = false;
  double x = 0;
  double y = 0;
};

// The device's own X and Y movement (valuators 0 and 1, before acceleration and any
// transformation the server applies), or false when the event moves neither.
bool RawMotion(const XIRawEvent& event, Motion& motion);

// The X and Y values the server applied to the pointer for a raw motion: for movement the
// amount after its transformation and acceleration, for a position the place.
Position Applied(const XIRawEvent& event);

// Where a device event says the device has put the pointer: its X and Y valuators, in the
// device's own coordinates.
Position Reached(const XIDeviceEvent& event);

// A device's X and Y axes: whether they are absolute, and the range each spans; and its
// vertical scroll valuator, whose buttons 4 and 5 the server makes up from it.
struct Axes {
  bool absolute = false;
  double min[2] = {0, 0};
  double max[2] = {-1, -1};    // below min: no range, the device counts in screen pixels
  int scrollValuator = -1;     // none
  double scrollIncrement = 0;  // the valuator's change for one notch, negative when inverted
};
Axes AxesOf(const XIDeviceInfo& device);

// How far, in notches away from the user, a raw motion scrolls on the device's vertical scroll
// valuator; 0 when it does not. A smooth-scrolling device moves by parts of a notch.
double RawScroll(const XIRawEvent& event, const Axes& axes);

// A device coordinate on an axis as a screen pixel: an axis with a range is spread over the
// screen as the server spreads it.
double ToScreen(const Axes& axes, int axis, double value, int screenSize);

// A device whose X or Y valuator is absolute (a tablet, a touch screen, a virtual machine's
// pointer) reports positions, not movement.
bool MovesAbsolutely(const XIDeviceInfo& device);

}  // namespace dinput::x11
