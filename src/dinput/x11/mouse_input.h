// The mouse's input in DirectInput's terms, fed from raw X input: X and Y are relative motion
// summed since the previous read, Z is 120 per wheel notch (X buttons 4 away from the user and
// 5 toward), and the buttons are left, right, middle and the two side buttons (X 8 and 9).
// Kept both as a state to read and, when the buffer has room, as events.
#pragma once

#include "dinput/dinput8.h"
#include "dinput/x11/event_buffer.h"

namespace dinput::x11 {

// The format has objects for the first four buttons only.
inline constexpr int kFormatButtons = 4;

inline constexpr LONG kWheelNotch = 120;

class MouseInput {
 public:
  void Motion(double dx, double dy, DWORD timeStamp);
  void Button(unsigned xButton, bool pressed, DWORD timeStamp);
  // Wheel motion in DirectInput's units: kWheelNotch a notch, positive away from the user.
  void Wheel(LONG z, DWORD timeStamp);

  // A button found down when the device is acquired: in the state, not among the events.
  void Held(unsigned xButton);

  // Nothing from before counts: motion, buttons and buffered events start afresh.
  void Reset();

  // Fills a zeroed state record of the mouse format; the motion read is used up.
  void TakeState(DIMOUSESTATE2& state);

  EventBuffer& Events() { return events_; }

 private:
  // Whole units are handed out, the fraction a high-resolution device may report is kept.
  struct Axis {
    double sum = 0;
    LONG TakeWhole();
  };
  Axis stateX_, stateY_;
  LONG stateZ_ = 0;
  Axis eventX_, eventY_;
  bool down_[kFormatButtons] = {};
  EventBuffer events_;
};

}  // namespace dinput::x11
