// The focus moving while Acquire asks for it and takes the pointer: whatever answer the focus
// query gave, the device never ends up acquired, and holding the pointer, without the focus.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "mouse_fixture.h"

namespace x11_test {
namespace {

// Run once, right after a focus query has been answered: what another client does between the
// answer and the device's next request.
std::function<void()> afterFocusAnswer;

}  // namespace
}  // namespace x11_test

// Stands in for Xlib's own in this test program, which the mouse is linked into.
extern "C" int XGetInputFocus(Display* display, Window* focus, int* revertTo) {
  using Query = int (*)(Display*, Window*, int*);
  static const auto real = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XGetInputFocus"));
  const int result = real(display, focus, revertTo);
  if (x11_test::afterFocusAnswer) std::exchange(x11_test::afterFocusAnswer, nullptr)();
  return result;
}

namespace x11_test {
namespace {

struct RaceCase {
  const char* name;
  dinput::DWORD flags;
  bool pointerRoot;  // the focus follows the pointer, and the pointer leaves
};

class FocusRaceTest : public MouseTest, public testing::WithParamInterface<RaceCase> {
 protected:
  // A hook the device never ran holds this test's desktop, which is gone when the next test
  // asks for the focus.
  void TearDown() override {
    afterFocusAnswer = nullptr;
    MouseTest::TearDown();
  }
};

TEST_P(FocusRaceTest, AFocusLostDuringAcquireIsNotAcquired) {
  const RaceCase& c = GetParam();
  desktop.WarpPointer(100, 100);
  if (c.pointerRoot) desktop.Focus(PointerRoot);
  ASSERT_EQ(Configure(c.flags), dinput::DI_OK);
  afterFocusAnswer = [&] {
    if (c.pointerRoot)
      desktop.WarpPointer(500, 100);
    else
      desktop.Focus(desktop.other());
  };
  EXPECT_EQ(mouse->Acquire(), dinput::DIERR_OTHERAPPHASPRIO);
  ASSERT_FALSE(afterFocusAnswer) << "the device asked for no focus";
  EXPECT_TRUE(desktop.TryGrab()) << "the pointer is held without the focus";
  desktop.Ungrab();
  dinput::DIMOUSESTATE2 state;
  EXPECT_EQ(ReadState(state), dinput::DIERR_NOTACQUIRED);

  if (c.pointerRoot)
    desktop.WarpPointer(100, 100);
  else
    desktop.Focus(desktop.form());
  EXPECT_EQ(mouse->Acquire(), dinput::DI_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FocusRaceTest,
    testing::Values(RaceCase{"exclusive", kExclusiveForeground, false},
                    RaceCase{"nonexclusive", kNonexclusiveForeground, false},
                    RaceCase{"exclusivePointerRoot", kExclusiveForeground, true},
                    RaceCase{"nonexclusivePointerRoot", kNonexclusiveForeground, true}),
    [](const auto& named) { return named.param.name; });

}  // namespace
}  // namespace x11_test
