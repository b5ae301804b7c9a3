/*
 * Turns raw motions and the device events that follow them into displacements for MouseInput. Raw
 * holds one motion, and Moved or Flush settles it. The last known screen position is kept as the
 * base for motions that turn out to be positions.
 */
#include "dinput/x11/pointer_motion.h"

namespace dinput::x11 {

void PointerMotion::Start(double x, double y) {
  holding_ = false;
  x_ = x;
  y_ = y;
}

void PointerMotion::Raw(int device, unsigned long time, const Motion& motion, bool absoluteDevice,
                        MouseInput* input) {
  Flush(input);
  held_ = {device, time, motion, absoluteDevice};
  holding_ = true;
}

void PointerMotion::Moved(int device, unsigned long time, const Position& reached,
                          MouseInput* input) {
  if (holding_ && held_.device == device && held_.time == time) {
    holding_ = false;
    const bool position =
        held_.absoluteDevice || (reached.hasX && reached.hasY && held_.motion.dx == reached.x &&
                                 held_.motion.dy == reached.y);
    // From 100, 50, a raw motion of 300, 200 that also ends at 300, 200 is passed on as 200, 150.
    if (position)
      Move(reached.hasX ? reached.x - x_ : 0, reached.hasY ? reached.y - y_ : 0, time, input);
    else
      Move(held_.motion.dx, held_.motion.dy, time, input);
  }
  // Updated even when nothing was held, so the next displacement starts from the right place.
  if (reached.hasX) x_ = reached.x;
  if (reached.hasY) y_ = reached.y;
}

void PointerMotion::Flush(MouseInput* input) {
  if (!holding_) return;
  holding_ = false;
  if (!held_.absoluteDevice) Move(held_.motion.dx, held_.motion.dy, held_.time, input);
}

void PointerMotion::Move(double dx, double dy, unsigned long time, MouseInput* input) {
  if (input && (dx != 0 || dy != 0)) input->Motion(dx, dy, static_cast<DWORD>(time));
}

}  // namespace dinput::x11
