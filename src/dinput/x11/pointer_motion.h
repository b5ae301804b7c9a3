// Which raw pointer motion is movement and which is a position. A mouse reports movement; a
// tablet, a remote desktop's pointer or XTest's absolute motion report where the pointer goes,
// and the device then shows the displacement from where it was: nothing for a move to where it
// already is. XTest's pointer does both with the same relative axes, so a raw motion is held
// until its device's own motion event tells where the pointer went: when that is exactly what
// the raw motion said, the motion was a position.
#pragma once

#include "dinput/x11/mouse_input.h"
#include "dinput/x11/raw_event.h"

namespace dinput::x11 {

class PointerMotion {
 public:
  // Where the pointer is on the screen when the device starts reading.
  void Start(double x, double y);

  // A raw motion of a device whose axes are absolute or not.
  void Raw(int device, unsigned long time, const Motion& motion, bool absoluteDevice,
           MouseInput* input);
  // The device's own motion event: where, in screen pixels, the pointer has gone. A warp has
  // one without a raw motion, and only moves the place displacements count from.
  void Moved(int device, unsigned long time, const Position& reached, MouseInput* input);
  // No device event comes for what is held (its device's events are not selected, or another
  // client takes them): a mouse's motion is movement, a position is left out.
  void Flush(MouseInput* input);

 private:
  void Move(double dx, double dy, unsigned long time, MouseInput* input);

  struct Held {
    int device;
    unsigned long time;
    Motion motion;
    bool absoluteDevice;
  };
  bool holding_ = false;
  Held held_{};
  double x_ = 0;
  double y_ = 0;
};

}  // namespace dinput::x11
