// Which raw pointer motion is movement and which is a position. A mouse reports movement; a
// tablet, a remote desktop's pointer or XTest's absolute motion report where the pointer goes,
// and the device then shows the displacement from where that pointer was to where it really
// went (a confinement or the screen's edge may stop it short): nothing for a move to where it
// already is. Each master pointer has a place of its own.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "dinput/x11/mouse_input.h"
#include "dinput/x11/raw_event.h"

namespace dinput::x11 {

// What a device's raw motion is, as the server describes the device.
enum class MotionKind {
  Movement,  // its X and Y valuators are relative
  Position,  // they are absolute
  // XTest's pointer: its valuators say relative, yet XTest's clients move it by positions as
  // often as by movement, and nothing the server sends tells which one a motion was.
  Either,
};

class PointerMotion {
 public:
  // Nothing is held and no pointer's place is known.
  void Start();
  // Where, on the screen, a master pointer is, as the server answered when all the events before
  // the answer had been handed in.
  bool Knows(int pointer) const { return places_.count(pointer) != 0; }
  void Place(int pointer, double x, double y);
  // The master pointers there are; the others' places are forgotten.
  void KeepOnly(const std::vector<int>& pointers);

  // In screen pixels.
  struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
  };
  // Where a pointer can go, edges included.
  struct Box {
    double left, top, right, bottom;
    Point Clamp(const Point& point) const;
  };
  // The screen, and the window the pointer is confined to while the device holds it.
  void Bound(const Box& screen, std::optional<Box> confinement);

  // A raw motion of `device` through master `pointer`: the device's own values and those the
  // server applied (after its transformation and acceleration for movement).
  void Raw(int pointer, int device, unsigned long time, const Motion& raw, const Position& applied,
           MotionKind kind, MouseInput* input);
  // The device's own motion event: where, in screen pixels, the pointer has gone. A warp has
  // one without a raw motion, and only moves the place displacements count from.
  void Moved(int pointer, int device, unsigned long time, const Position& reached,
             MouseInput* input);
  // No device event comes for what is held (its device's events are not selected, or another
  // client takes them): movement counts, a position is left out.
  void Flush(MouseInput* input);

 private:
  struct Held {
    int pointer;
    int device;
    unsigned long time;
    Motion raw;
    Position applied;
    MotionKind kind;
  };
  bool WasPosition(const Point& from, const Position& applied, const Point& reached) const;
  void Move(double dx, double dy, unsigned long time, MouseInput* input);

  bool holding_ = false;
  Held held_{};
  std::map<int, Point> places_;
  Box screen_{0, 0, 0, 0};
  std::optional<Box> confinement_;
};

}  // namespace dinput::x11
