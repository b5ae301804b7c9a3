/*
 * Drives the form's poll timer by hand against the fake DirectInput and compares the data line
 * after each tick. A test opens a device in the immediate or buffered style, queues states, events
 * or error results in the fake world, then ticks: the form reads once, turns the result into text
 * and writes it to DataText. The recovery cases also count the Acquire calls that follow a failed
 * read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velmo_form_fixture.h"

namespace {

using fake::Call;

// The value does not fit a signed 32-bit literal, hence the unsigned literal and the cast. The set
// top bit makes it a failure code.
constexpr dinput::HRESULT kOtherFailure = static_cast<dinput::HRESULT>(0x80004005u);
constexpr char kStillLine[] = "(X= 000, Y= 000, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0";

// The offset says which field of the mouse state changed: 0, 4 and 8 are the X, Y and Z axes, 12
// is the first button. Data is unsigned, so negative movement has to be cast by the caller.
dinput::DIDEVICEOBJECTDATA Event(dinput::DWORD offset, dinput::DWORD data) {
  return {offset, data, 0, 0, 0};
}

class PollingTest : public VelmoFormTest {
 protected:
  // Opens a non-exclusive foreground device. The call log is cleared last, so that Calls()[0] in a
  // test is the first call of its first tick. A failed ASSERT here leaves only this helper, and
  // the calling test runs on.
  void Open(bool immediate) {
    Choose({false, true, immediate});
    PressCreateOrRelease();
    ASSERT_TRUE(velmo::MouseDevice);
    world.ClearCalls();
  }
};

TEST_F(PollingTest, ImmediateStyleShowsTheStateOfEachRead) {
  Open(true);
  dinput::DIMOUSESTATE2 moved{7, -3, 0, {0x80, 0, 0, 0, 0, 0, 0, 0}};
  world.QueueState(moved);
  Tick();
  ASSERT_EQ(world.CountOf(Call::GetDeviceState), 1);
  // Three 4-byte axes and eight button bytes make 20, the size of DIMOUSESTATE2; the shorter
  // DIMOUSESTATE has room for four buttons only.
  EXPECT_EQ(world.Calls()[0].size, 20u);
  EXPECT_EQ(form->DataText.Caption(),
            "(X= 007, Y= -003, Z= 000) B0=1 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0");
  // Nothing is queued for this tick, so movement and button go back to zero: the line shows one
  // read and does not add up movement.
  Tick();
  EXPECT_EQ(form->DataText.Caption(), kStillLine);
}

TEST_F(PollingTest, BufferedStyleShowsTheEventsSinceThePreviousTick) {
  Open(false);
  // Each event becomes one piece of the line, in order: offset 0 with 3 gives "X3 ", offset 4 with
  // -2 gives "Y-2 ", and offset 12 gives "B0D " for 0x80 and "B0U " for 0.
  world.QueueEvents(
      {Event(0, 3), Event(4, static_cast<dinput::DWORD>(-2)), Event(12, 0x80), Event(12, 0)});
  Tick();
  ASSERT_EQ(world.CountOf(Call::GetDeviceData), 1);
  const fake::CallRecord& read = world.Calls()[0];
  EXPECT_EQ(read.size, sizeof(dinput::DIDEVICEOBJECTDATA));
  EXPECT_EQ(read.count, 16u);
  EXPECT_EQ(read.flags, 0u);
  EXPECT_EQ(form->DataText.Caption(), "X3 Y-2 B0D B0U ");
  // A quiet tick clears the line.
  Tick();
  EXPECT_EQ(form->DataText.Caption(), "");
}

TEST_F(PollingTest, ALineIsWrittenOnlyWhenItChanges) {
  Open(true);
  Tick();
  // Counted after a first tick, because that one replaces the blank line left by opening. The next
  // two ticks produce the same text and must add no write.
  const int writes = Record().CaptionWrites;
  Tick();
  Tick();
  EXPECT_EQ(Record().CaptionWrites, writes);
  world.QueueState({1, 0, 0, {}});
  Tick();
  EXPECT_EQ(Record().CaptionWrites, writes + 1);
}

TEST_F(PollingTest, WithoutAnOpenDeviceATickCallsNothing) {
  for (bool immediate : {true, false}) {
    // The style decides which read a tick would make, so both are tried; neither may reach
    // DirectInput or disturb the prompt.
    form->DataStyleRadioGroup.SetItemIndex(immediate ? 0 : 1);
    Tick();
  }
  EXPECT_TRUE(world.Calls().empty());
  EXPECT_EQ(form->DataText.Caption(), kNoDevicePrompt);
}

struct RecoveryCase {
  const char* name;
  dinput::HRESULT readResult;
  // Must hold at least one result, since the test takes the last with back().
  std::vector<dinput::HRESULT> acquireResults;  // the last one repeats
  // Acquire is repeated while it answers DIERR_INPUTLOST, up to four calls in one tick; another
  // result ends the attempts.
  int acquires;
  // True where the last Acquire result is DIERR_OTHERAPPHASPRIO or DIERR_NOTACQUIRED. Otherwise
  // the earlier line stays.
  bool showsUnacquired;
  friend void PrintTo(const RecoveryCase& recovery, std::ostream* out) { *out << recovery.name; }
};

class RecoveryTest : public PollingTest,
                     public ::testing::WithParamInterface<std::tuple<RecoveryCase, bool>> {};

TEST_P(RecoveryTest, AFailedReadTriesToAcquireAgain) {
  const auto& [recovery, immediate] = GetParam();
  Open(immediate);
  const Call read = immediate ? Call::GetDeviceState : Call::GetDeviceData;
  // A line from a good read first, to see whether the recovery leaves it.
  world.QueueEvents({Event(0, 5)});
  Tick();
  // A copy, because the ticks below may rewrite the caption.
  const std::string before(form->DataText.Caption());

  world.Answer(read, recovery.readResult);
  // All results but the last are given once. With {INPUTLOST, OK} the first Acquire fails and the
  // second succeeds, which makes the two calls expected.
  for (std::size_t i = 0; i + 1 < recovery.acquireResults.size(); ++i)
    world.Answer(Call::Acquire, recovery.acquireResults[i]);
  world.AnswerAlways(Call::Acquire, recovery.acquireResults.back());
  world.ClearCalls();
  Tick();

  // One read even when Acquire succeeds: the tick does not read again, so fresh data waits for the
  // next tick.
  EXPECT_EQ(world.CountOf(read), 1);
  EXPECT_EQ(world.CountOf(Call::Acquire), recovery.acquires);
  EXPECT_EQ(form->DataText.Caption(), recovery.showsUnacquired ? "Unacquired" : before);

  // A later good read replaces whatever the recovery left.
  world.AnswerAlways(Call::Acquire, dinput::DI_OK);
  // Both kinds of data are queued, and the style under test picks the one it reads.
  world.QueueState({0, 9, 0, {}});
  world.QueueEvents({Event(4, 9)});
  Tick();
  EXPECT_EQ(form->DataText.Caption(),
            immediate ? "(X= 000, Y= 009, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0" : "Y9 ");
}

INSTANTIATE_TEST_SUITE_P(
    EachResult, RecoveryTest,
    ::testing::Combine(
        ::testing::Values(
            RecoveryCase{"InputLostThenAcquired",
                         dinput::DIERR_INPUTLOST,
                         {dinput::DIERR_INPUTLOST, dinput::DI_OK},
                         2,
                         false},
            RecoveryCase{
                "InputLostForever", dinput::DIERR_INPUTLOST, {dinput::DIERR_INPUTLOST}, 4, false},
            RecoveryCase{"InputLostThenNotAcquired",
                         dinput::DIERR_INPUTLOST,
                         {dinput::DIERR_INPUTLOST, dinput::DIERR_NOTACQUIRED},
                         2,
                         true},
            RecoveryCase{"OtherAppHasPriority",
                         dinput::DIERR_NOTACQUIRED,
                         {dinput::DIERR_OTHERAPPHASPRIO},
                         1,
                         true},
            RecoveryCase{
                "NotAcquired", dinput::DIERR_NOTACQUIRED, {dinput::DIERR_NOTACQUIRED}, 1, true},
            RecoveryCase{"AcquiredAgain", dinput::DIERR_NOTACQUIRED, {dinput::DI_OK}, 1, false},
            RecoveryCase{"AnyOtherFailure", dinput::DIERR_NOTACQUIRED, {kOtherFailure}, 1, false}),
        ::testing::Bool()),
    [](const auto& test) {
      // Test names must be unique within the suite, and each case runs in both styles, so the
      // style is added: "NotAcquiredBuffered".
      return std::string(std::get<0>(test.param).name) +
             (std::get<1>(test.param) ? "Immediate" : "Buffered");
    });

// An overflow lost events, but the ones it returns are real: they are shown as after a clean
// read, and nothing is acquired again.
TEST_F(PollingTest, ABufferOverflowShowsTheEventsItReturned) {
  struct Case {
    const char* name;
    std::vector<dinput::DIDEVICEOBJECTDATA> events;
    const char* shown;
  };
  const Case cases[] = {
      {"with events",
       {Event(0, 1), Event(12, 0x80), Event(4, static_cast<dinput::DWORD>(-7))},
       "X1 B0D Y-7 "},
      {"sixteen events", std::vector<dinput::DIDEVICEOBJECTDATA>(16, Event(8, 120)),
       "Z120 Z120 Z120 Z120 Z120 Z120 Z120 Z120 Z120 Z120 Z120 Z120 Z120 Z120 Z120 Z120 "},
      // As a tick with no events: the line is cleared.
      {"with none", {}, ""},
  };
  Open(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts a known line in place before each case, so that an empty result proves the line was
    // cleared and not just left blank.
    world.QueueEvents({Event(8, 120)});
    Tick();
    ASSERT_EQ(form->DataText.Caption(), "Z120 ");
    world.Answer(Call::GetDeviceData, dinput::DI_BUFFEROVERFLOW);
    world.QueueEvents(c.events);
    world.ClearCalls();
    Tick();
    EXPECT_EQ(world.CountOf(Call::Acquire), 0);
    EXPECT_EQ(form->DataText.Caption(), c.shown);
  }
}

}  // namespace
