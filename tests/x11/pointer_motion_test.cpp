// Which raw motion counts as movement and which as a position, apart from the server: Xvfb
// has no absolute device to show, and another client may take a device's own events.
// Before Xlib: its macros (None, Bool, Status) break GoogleTest's declarations.
#include <gtest/gtest.h>

#include "dinput/x11/pointer_motion.h"

#include <optional>
#include <vector>

namespace x11_test {
namespace {

using dinput::x11::Motion;
using dinput::x11::MotionKind;
using dinput::x11::MouseInput;
using dinput::x11::PointerMotion;
using dinput::x11::Position;

constexpr int kPointer = 2;
constexpr int kOtherPointer = 11;
constexpr int kMouse = 6;
constexpr int kXTest = 4;
constexpr int kTablet = 9;

struct Step {
  enum { Raw, Moved, Flush } kind;
  int device = 0;
  unsigned long time = 0;
  double x = 0, y = 0;
  MotionKind motion = MotionKind::Either;
  bool hasBoth = true;  // of a device event: it may have neither axis
  int pointer = kPointer;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  dinput::LONG x, y;
  bool confined = false;
};

// Each pointer starts at (100, 100) on a screen of 1024 x 768; the window the pointer is
// confined to, where a case says so, spans 0 to 299.
TEST(PointerMotionTest, CountsMovementRawAndPositionsAsDisplacements) {
  const auto mouse = MotionKind::Movement;
  const auto tablet = MotionKind::Position;
  const Case cases[] = {
      {"XTest's movement",
       {{Step::Raw, kXTest, 1, 7, -3}, {Step::Moved, kXTest, 1, 107, 97}},
       7,
       -3},
      {"XTest's movement beyond the screen's edge, unclipped",
       {{Step::Raw, kXTest, 1, -150, 0}, {Step::Moved, kXTest, 1, 0, 100}},
       -150,
       0},
      {"XTest's movement pushed against the edge it is at",
       {{Step::Moved, kXTest, 1, 0, 0},
        {Step::Raw, kXTest, 2, -5, -5},
        {Step::Moved, kXTest, 2, 0, 0}},
       -5,
       -5},
      {"XTest's position",
       {{Step::Raw, kXTest, 1, 350, 300}, {Step::Moved, kXTest, 1, 350, 300}},
       250,
       200},
      {"XTest's position past the screen's edge",
       {{Step::Raw, kXTest, 1, -40, 100}, {Step::Moved, kXTest, 1, 0, 100}},
       -100,
       0},
      {"XTest's position past a confinement, then again",
       {{Step::Raw, kXTest, 1, 1000, 700},
        {Step::Moved, kXTest, 1, 299, 299},
        {Step::Raw, kXTest, 2, 1000, 700},
        {Step::Moved, kXTest, 2, 299, 299}},
       199,
       199,
       true},
      {"XTest's position to where the pointer is",
       {{Step::Raw, kXTest, 1, 100, 100}, {Step::Moved, kXTest, 1, 100, 100}},
       0,
       0},
      // Where a mouse's movement took the pointer is no evidence: a movement it stays.
      {"a mouse's movement ending where its amount says",
       {{Step::Raw, kMouse, 1, 350, 300, mouse}, {Step::Moved, kMouse, 1, 350, 300}},
       350,
       300},
      {"a mouse's movement with no device event",
       {{Step::Raw, kMouse, 1, 4, 4, mouse}, {Step::Flush}},
       4,
       4},
      {"a tablet's position",
       {{Step::Raw, kTablet, 1, 31000, 2000, tablet}, {Step::Moved, kTablet, 1, 90, 80}},
       -10,
       -20},
      {"a tablet's position to where the pointer is",
       {{Step::Raw, kTablet, 1, 31000, 2000, tablet}, {Step::Moved, kTablet, 1, 100, 100}},
       0,
       0},
      {"a warp moves the place only",
       {{Step::Moved, kXTest, 1, 500, 500},
        {Step::Raw, kXTest, 2, 510, 490},
        {Step::Moved, kXTest, 2, 510, 490}},
       10,
       -10},
      {"each pointer has its own place",
       {{Step::Moved, kXTest, 1, 500, 500},
        {Step::Raw, kTablet, 2, 31000, 2000, tablet, true, kOtherPointer},
        {Step::Moved, kTablet, 2, 90, 80, tablet, true, kOtherPointer}},
       -10,
       -20},
      {"no device event: XTest's motion counts as movement",
       {{Step::Raw, kXTest, 1, 4, 4}, {Step::Flush}},
       4,
       4},
      {"no device event: a tablet's position is left out",
       {{Step::Raw, kTablet, 1, 31000, 2000, tablet}, {Step::Flush}},
       0,
       0},
      {"another device's event is no answer",
       {{Step::Raw, kXTest, 1, 5, 0}, {Step::Moved, kTablet, 1, 5, 0}, {Step::Flush}},
       5,
       0},
      {"a later event is no answer",
       {{Step::Raw, kXTest, 1, 105, 100}, {Step::Moved, kXTest, 2, 105, 100}, {Step::Flush}},
       105,
       100},
      {"a motion held while the next comes",
       {{Step::Raw, kXTest, 1, 2, 0},
        {Step::Raw, kXTest, 2, 3, 0},
        {Step::Moved, kXTest, 2, 103, 100}},
       5,
       0},
      {"a device event with no axis",
       {{Step::Raw, kXTest, 1, 0, 0}, {Step::Moved, kXTest, 1, 0, 0, MotionKind::Either, false}},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MouseInput input;
    PointerMotion motion;
    motion.Start();
    motion.Bound({0, 0, 1023, 767},
                 c.confined ? std::optional<PointerMotion::Box>{{0, 0, 299, 299}} : std::nullopt);
    motion.Place(kPointer, 100, 100);
    motion.Place(kOtherPointer, 100, 100);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Raw:
          // XTest's pointer is not accelerated: the server applies the values as they come.
          motion.Raw(step.pointer, step.device, step.time, Motion{step.x, step.y},
                     Position{true, true, step.x, step.y}, step.motion, &input);
          break;
        case Step::Moved:
          motion.Moved(step.pointer, step.device, step.time,
                       Position{step.hasBoth, step.hasBoth, step.x, step.y}, &input);
          break;
        case Step::Flush:
          motion.Flush(&input);
          break;
      }
    }
    dinput::DIMOUSESTATE2 state{};
    input.TakeState(state);
    EXPECT_EQ(state.lX, c.x);
    EXPECT_EQ(state.lY, c.y);
  }
}

}  // namespace
}  // namespace x11_test
