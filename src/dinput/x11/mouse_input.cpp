#include "dinput/x11/mouse_input.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dinput::x11 {
namespace {

constexpr BYTE kDown = 0x80;

// DirectInput's button index of an X button number, or -1. Raw events carry the physical
// number, before the user's button mapping.
int ButtonIndex(unsigned xButton) {
  switch (xButton) {
    case 1:
      return 0;
    case 3:
      return 1;
    case 2:
      return 2;
    case 8:
      return 3;
    case 9:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

LONG MouseInput::Axis::TakeWhole() {
  constexpr double kLowest = std::numeric_limits<LONG>::min();
  constexpr double kHighest = std::numeric_limits<LONG>::max();
  const double whole = std::trunc(std::clamp(sum, kLowest, kHighest));
  sum -= whole;
  return static_cast<LONG>(whole);
}

void MouseInput::Motion(double dx, double dy, DWORD timeStamp) {
  stateX_.sum += dx;
  stateY_.sum += dy;
  eventX_.sum += dx;
  eventY_.sum += dy;
  if (const LONG x = eventX_.TakeWhole()) events_.Push(DIMOFS_X, static_cast<DWORD>(x), timeStamp);
  if (const LONG y = eventY_.TakeWhole()) events_.Push(DIMOFS_Y, static_cast<DWORD>(y), timeStamp);
}

void MouseInput::Button(unsigned xButton, bool pressed, DWORD timeStamp) {
  if (xButton == 4 || xButton == 5) {
    // A notch is a press; its release carries nothing.
    if (!pressed) return;
    Wheel(xButton == 4 ? kWheelNotch : -kWheelNotch, timeStamp);
    return;
  }
  // A button the format has no object for is neither in the state nor among the events.
  const int index = ButtonIndex(xButton);
  if (index < 0 || index >= kFormatButtons) return;
  down_[index] = pressed;
  events_.Push(DIMOFS_BUTTON0 + static_cast<DWORD>(index), pressed ? kDown : 0, timeStamp);
}

void MouseInput::Wheel(LONG z, DWORD timeStamp) {
  if (z == 0) return;
  stateZ_ += z;
  events_.Push(DIMOFS_Z, static_cast<DWORD>(z), timeStamp);
}

void MouseInput::Held(unsigned xButton) {
  const int index = ButtonIndex(xButton);
  if (index >= 0 && index < kFormatButtons) down_[index] = true;
}

void MouseInput::Reset() {
  stateX_ = stateY_ = eventX_ = eventY_ = Axis{};
  stateZ_ = 0;
  std::fill(std::begin(down_), std::end(down_), false);
  events_.Clear();
}

void MouseInput::TakeState(DIMOUSESTATE2& state) {
  state.lX = stateX_.TakeWhole();
  state.lY = stateY_.TakeWhole();
  state.lZ = stateZ_;
  stateZ_ = 0;
  for (int i = 0; i < kFormatButtons; ++i) state.rgbButtons[i] = down_[i] ? kDown : 0;
}

}  // namespace dinput::x11
