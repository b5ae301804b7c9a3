// Which raw motion counts as movement and which as a position, apart from the server: Xvfb
// has no absolute device to show, and another client may take a device's own events.
// Before Xlib: its macros (None, Bool, Status) break GoogleTest's declarations.
#include <gtest/gtest.h>

#include "dinput/x11/pointer_motion.h"

#include <vector>

namespace x11_test {
namespace {

using dinput::x11::Motion;
using dinput::x11::MouseInput;
using dinput::x11::PointerMotion;
using dinput::x11::Position;

constexpr int kMouse = 7;
constexpr int kTablet = 9;

// One call on the PointerMotion under test. A Flush step gives only its kind, absoluteDevice
// counts for Raw steps only, and hasBoth for Moved steps only.
struct Step {
  enum { Raw, Moved, Flush } kind;
  int device = 0;
  unsigned long time = 0;
  // For Raw these are the device's raw values, for Moved the place on the screen, so the same
  // numbers can mean a distance in one step and a pixel in the next.
  double x = 0, y = 0;
  bool absoluteDevice = false;
  bool hasBoth = true;  // of a device event: it may have neither axis
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  // The sums expected in lX and lY once every step has run.
  dinput::LONG x, y;
};

// A Raw step is matched with a Moved step of the same device and time. If the raw values equal the
// place reached, they were a position, and the displacement counts: 350, 300 from 100, 100 gives
// 250, 200. Otherwise the raw values count as they are, so -150 stays -150 although the pointer
// stopped after 100 pixels.
TEST(PointerMotionTest, CountsMovementRawAndPositionsAsDisplacements) {
  const Case cases[] = {
      {"a mouse's movement",
       {{Step::Raw, kMouse, 1, 7, -3}, {Step::Moved, kMouse, 1, 107, 97}},
       7,
       -3},
      {"beyond the screen's edge, unclipped",
       {{Step::Raw, kMouse, 1, -150, 0}, {Step::Moved, kMouse, 1, 0, 100}},
       -150,
       0},
      {"a position of a relative device",
       {{Step::Raw, kMouse, 1, 350, 300}, {Step::Moved, kMouse, 1, 350, 300}},
       250,
       200},
      {"a tablet's position",
       {{Step::Raw, kTablet, 1, 31000, 2000, true}, {Step::Moved, kTablet, 1, 90, 80}},
       -10,
       -20},
      {"a warp moves the place only",
       {{Step::Moved, kMouse, 1, 500, 500},
        {Step::Raw, kMouse, 2, 510, 490},
        {Step::Moved, kMouse, 2, 510, 490}},
       10,
       -10},
      {"no device event: movement counts", {{Step::Raw, kMouse, 1, 4, 4}, {Step::Flush}}, 4, 4},
      {"no device event: a tablet's position is left out",
       {{Step::Raw, kTablet, 1, 31000, 2000, true}, {Step::Flush}},
       0,
       0},
      {"another device's event is no answer",
       {{Step::Raw, kMouse, 1, 5, 0}, {Step::Moved, kTablet, 1, 5, 0}, {Step::Flush}},
       5,
       0},
      {"a later event is no answer",
       {{Step::Raw, kMouse, 1, 105, 100}, {Step::Moved, kMouse, 2, 105, 100}, {Step::Flush}},
       105,
       100},
      {"a motion held while the next comes",
       {{Step::Raw, kMouse, 1, 2, 0},
        {Step::Raw, kMouse, 2, 3, 0},
        {Step::Moved, kMouse, 2, 103, 100}},
       5,
       0},
      {"a device event with no axis",
       {{Step::Raw, kMouse, 1, 0, 0}, {Step::Moved, kMouse, 1, 0, 0, false, false}},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MouseInput input;
    PointerMotion motion;
    // Every case sets out from 100, 100, and the expected values of positions depend on it: the
    // tablet's 90, 80 gives -10, -20.
    motion.Start(100, 100);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Raw:
          motion.Raw(step.device, step.time, Motion{step.x, step.y}, step.absoluteDevice, &input);
          break;
        case Step::Moved:
          motion.Moved(step.device, step.time, Position{step.hasBoth, step.hasBoth, step.x, step.y},
                       &input);
          break;
        // Settles a raw motion that no device event has answered: a relative device's counts as
        // movement, a tablet's is dropped.
        case Step::Flush:
          motion.Flush(&input);
          break;
      }
    }
    dinput::DIMOUSESTATE2 state{};
    // Read once after all steps, so motions add up: the raw 2 and 3 of the held motion case give
    // 5.
    input.TakeState(state);
    EXPECT_EQ(state.lX, c.x);
    EXPECT_EQ(state.lY, c.y);
  }
}

}  // namespace
}  // namespace x11_test
