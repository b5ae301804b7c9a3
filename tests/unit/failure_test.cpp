// A failure of the program's own that reaches the platform's call into it: the window ends at
// once, through the same OnDestroy as a close, and the run reports the failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "ui/application.h"
#include "ui/guard.h"
#include "velmo_form_fixture.h"

namespace {

using fake::Call;

constexpr long kFallback = -1;

const ui::TFormSpec kBareForm{"Bare", 0, 0, 100, 100, "MS Sans Serif", -11, {}};

TEST(GuardTest, PassesTheResultOfACallThatDoesNotThrow) {
  ui::TForm form(kBareForm);
  EXPECT_EQ(ui::Guarded(form, kFallback, [] { return 7L; }), 7L);
  EXPECT_FALSE(form.Failed());
  EXPECT_FALSE(form.Destroyed());
}

// A second failure in the OnDestroy that the first one set off is caught too, and the form ends
// once.
TEST(GuardTest, AFailureWhileTheFormEndsIsContainedAsWell) {
  ui::TForm form(kBareForm);
  int destroyed = 0;
  form.OnDestroy = [&] {
    ++destroyed;
    throw std::runtime_error("in OnDestroy");
  };
  EXPECT_EQ(ui::Guarded(form, kFallback, []() -> long { throw std::bad_alloc(); }), kFallback);
  EXPECT_TRUE(form.Failed());
  EXPECT_TRUE(form.Destroyed());
  EXPECT_EQ(destroyed, 1);
}

enum class Act { Tick, Activate, PressCreate };

struct ThrowingCase {
  const char* name;
  Choice choice;
  Call throwing;
  Act act;
  std::vector<Call> cleanUp;  // what follows the call that threw
  friend void PrintTo(const ThrowingCase& c, std::ostream* out) { *out << c.name; }
};

class ThrowingHandlerTest : public VelmoFormTest,
                            public ::testing::WithParamInterface<ThrowingCase> {
 protected:
  // As the backend calls the form's handlers: inside the guard.
  long Dispatch(Act act) {
    return ui::Guarded(*form, kFallback, [&] {
      switch (act) {
        case Act::Tick:
          Tick();
          break;
        case Act::Activate:
          form->Activated();
          break;
        case Act::PressCreate:
          PressCreateOrRelease();
          break;
      }
      return 0L;
    });
  }
};

TEST_P(ThrowingHandlerTest, EndsTheWindowWithTheDeviceReleased) {
  const ThrowingCase& c = GetParam();
  Choose(c.choice);
  if (c.throwing != Call::DirectInput8Create && c.throwing != Call::CreateDevice)
    PressCreateOrRelease();
  world.ThrowOn(c.throwing);
  world.ClearCalls();

  EXPECT_EQ(Dispatch(c.act), kFallback);
  EXPECT_TRUE(form->Failed());
  EXPECT_TRUE(form->Destroyed());
  EXPECT_FALSE(PollTimerRunning());
  const std::vector<Call> kinds = world.CallKinds();
  const auto threw = std::find(kinds.begin(), kinds.end(), c.throwing);
  ASSERT_NE(threw, kinds.end());
  EXPECT_EQ(std::vector<Call>(threw + 1, kinds.end()), c.cleanUp);
  EXPECT_EQ(world.HeldReferences(), 0);
  EXPECT_TRUE(Record().MessageBoxes.empty());
}

const std::vector<Call> kFullCleanUp = {Call::Unacquire, Call::ReleaseDevice,
                                        Call::ReleaseDirectInput};

INSTANTIATE_TEST_SUITE_P(
    EachHandler, ThrowingHandlerTest,
    ::testing::Values(
        ThrowingCase{
            "ImmediatePoll", {false, true, true}, Call::GetDeviceState, Act::Tick, kFullCleanUp},
        ThrowingCase{
            "BufferedPoll", {true, true, false}, Call::GetDeviceData, Act::Tick, kFullCleanUp},
        ThrowingCase{"Activation", {true, false, true}, Call::Acquire, Act::Activate, kFullCleanUp},
        // Half-way through opening: the DirectInput object made so far is released.
        ThrowingCase{"Create",
                     {false, false, false},
                     Call::CreateDevice,
                     Act::PressCreate,
                     {Call::ReleaseDirectInput}}),
    [](const ::testing::TestParamInfo<ThrowingCase>& test) { return test.param.name; });

TEST(FailedRunTest, TheExitCodeSaysWhetherTheWindowEndedAfterAFailure) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "a poll throws" : "the window is closed");
    fake::DirectInputWorld world;
    ui::TApplication application;
    auto& form = application.CreateForm<velmo::TVelmoForm>(world.Runtime());
    form.CreateDeviceButton.Click();
    if (fails) {
      world.ThrowOn(Call::GetDeviceState);
      ui::Guarded(form, 0, [&] { return form.Deliver({ui::WmTimer, 0, 0}); });
    } else {
      form.Close();
    }
    EXPECT_EQ(application.Run(), fails ? EXIT_FAILURE : 0);
    EXPECT_EQ(world.HeldReferences(), 0);
  }
}

}  // namespace
