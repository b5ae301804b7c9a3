// GetDeviceData: the mouse's input as events, oldest first, in a buffer of the program's size.
#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "mouse_fixture.h"
#include "window/mouse_device.h"

namespace x11_test {
namespace {

using Events = std::vector<Event>;
// The high bit of a button's byte, set while it is down; its release is reported as 0.
constexpr dinput::LONG D = 0x80;

// One row of the table: the input to play and the events due, as pairs of offset and value.
// Offsets 0, 4 and 8 are the X axis, the Y axis and the wheel; the buttons start at 12.
struct EventCase {
  const char* name;
  std::function<void(Desktop&)> input;
  Events expected;
};

class EventTest : public MouseTest, public testing::WithParamInterface<EventCase> {};

// The whole input is played before the single read, so the order in the buffer is checked as well
// as the values.
TEST_P(EventTest, Reads) {
  Open(kNonexclusiveForeground, true);
  GetParam().input(desktop);
  EXPECT_EQ(ReadEventsOk(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Input, EventTest,
    testing::Values(
        EventCase{"nothing", [](Desktop&) {}, {}},
        EventCase{"moveThenClick",
                  [](Desktop& d) {
                    // One diagonal move makes two events, X before Y, and a click makes two more,
                    // down and up.
                    d.Move(3, -2);
                    d.Click(1);
                  },
                  {{0, 3}, {4, -2}, {12, D}, {12, 0}}},
        EventCase{"alongOneAxis",
                  [](Desktop& d) {
                    // An axis that does not move makes no event, so these two moves give two
                    // events and not four.
                    d.Move(5, 0);
                    d.Move(0, -30000);
                  },
                  {{0, 5}, {4, -30000}}},
        EventCase{"wheelBothWays",
                  [](Desktop& d) {
                    // X reports the wheel as buttons 4 and 5. A notch up reads as 120, a notch
                    // down as -120, and the button's release adds nothing.
                    d.Click(4);
                    d.Click(5);
                  },
                  {{8, 120}, {8, -120}}},
        EventCase{"rightMiddleBack",
                  [](Desktop& d) {
                    // X numbers the middle button 2 and the right one 3, while the format has
                    // right at 13 and middle at 14.
                    d.Click(3);
                    d.Click(2);
                    d.Click(8);
                  },
                  {{13, D}, {13, 0}, {14, D}, {14, 0}, {15, D}, {15, 0}}},
        EventCase{"placesAsDisplacements",
                  [](Desktop& d) {
                    d.WarpPointer(100, 100);
                    // Absolute places are read as differences: from 100, 100 to 350, 300 gives 250
                    // and 200. The repeated place gives nothing, and the last one -10 on X alone.
                    d.MoveTo(350, 300);
                    d.MoveTo(350, 300);
                    d.MoveTo(340, 300);
                  },
                  {{0, 250}, {4, 200}, {0, -10}}},
        // The fifth button and the horizontal wheel have no place in the program's format.
        EventCase{"unformattedButtons",
                  [](Desktop& d) {
                    d.Click(9);
                    d.Click(6);
                    d.Click(7);
                  },
                  {}}),
    [](const auto& named) { return named.param.name; });

TEST_F(MouseTest, EventsAreTakenOutWhenRead) {
  Open(kNonexclusiveForeground, true);
  desktop.Move(1, 1);
  ASSERT_EQ(ReadEventsOk().size(), 2u);
  EXPECT_EQ(ReadEventsOk(), Events{});
}

TEST_F(MouseTest, EventsCarryMillisecondsAndARisingSequence) {
  Open(kNonexclusiveForeground, true);
  desktop.Move(1, 1);
  desktop.Click(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  desktop.Move(-1, 0);
  std::vector<dinput::DIDEVICEOBJECTDATA> events;
  ASSERT_EQ(ReadEvents(events), dinput::DI_OK);
  // Two events for the diagonal move, two for the click, and one for the move after the pause.
  ASSERT_EQ(events.size(), 5u);
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_GT(events[i].dwSequence, events[i - 1].dwSequence);
    // Events of one input may share a time stamp, so equality is allowed here but not for the
    // sequence.
    EXPECT_GE(events[i].dwTimeStamp, events[i - 1].dwTimeStamp);
  }
  // The pause, in milliseconds: neither seconds nor microseconds.
  const dinput::DWORD pause = events[4].dwTimeStamp - events[3].dwTimeStamp;
  EXPECT_GE(pause, 100u);
  // A pause of 100 milliseconds would read as 0 in seconds and as at least 100000 in microseconds;
  // the two bounds rule out both.
  EXPECT_LT(pause, 10000u);
}

TEST_F(MouseTest, AReadTakesNoMoreThanAskedFor) {
  ASSERT_EQ(Configure(kNonexclusiveForeground), dinput::DI_OK);
  dinput::DIPROPDWORD size = velmo::MouseBufferSize();
  // Set by hand, before the device is acquired, because the 20 events below have to fit in the
  // buffer at once. They are then read as 16 and 4.
  size.dwData = 64;
  ASSERT_EQ(mouse->SetProperty(dinput::DIPROP_BUFFERSIZE, &size.diph), dinput::DI_OK);
  ASSERT_EQ(mouse->Acquire(), dinput::DI_OK);
  for (int i = 1; i <= 20; ++i) desktop.Move(i, 0);

  std::vector<dinput::DIDEVICEOBJECTDATA> events;
  ASSERT_EQ(ReadEvents(events, 16), dinput::DI_OK);
  ASSERT_EQ(events.size(), 16u);
  EXPECT_EQ(events.front().dwData, 1u);
  ASSERT_EQ(ReadEvents(events, 16), dinput::DI_OK);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events.front().dwData, 17u);
}

TEST_F(MouseTest, APeekLeavesTheEventsAndNoBufferDiscards) {
  Open(kNonexclusiveForeground, true);
  desktop.Move(2, 0);
  desktop.Move(3, 0);
  dinput::DIDEVICEOBJECTDATA event{};
  dinput::DWORD count = 1;
  // The last argument, 1, asks for a peek: the event of 2 is copied out but stays in the buffer.
  ASSERT_EQ(mouse->GetDeviceData(sizeof event, &event, &count, 1), dinput::DI_OK);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(event.dwData, 2u);
  // Without records to fill the events are only counted out of the buffer.
  count = 1;
  ASSERT_EQ(mouse->GetDeviceData(sizeof event, nullptr, &count, 0), dinput::DI_OK);
  EXPECT_EQ(count, 1u);
  // The call without records removed the event of 2, so the one of 3 is next.
  EXPECT_EQ(ReadEventsOk(), (Events{{0, 3}}));
}

TEST_F(MouseTest, ABurstKeepsTheOldestAndReportsTheOverflowOnce) {
  Open(kNonexclusiveForeground, true);
  // The steps run from 1 to 7 and are never 0, so no motion is without an event. The moves are
  // queued without waiting for the server; the XSync after the loop lets it process them before
  // the read.
  for (int i = 0; i < 10000; ++i) XTestFakeRelativeMotionEvent(desktop.display(), 1 + i % 7, 0, 0);
  XSync(desktop.display(), False);

  std::vector<dinput::DIDEVICEOBJECTDATA> events;
  // The overflow code is a success code: the 16 oldest events come with it, with the values 1 to 7
  // twice and then 1 and 2.
  ASSERT_EQ(ReadEvents(events), dinput::DI_BUFFEROVERFLOW);
  ASSERT_EQ(events.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(events[i].dwData, dinput::DWORD(1 + i % 7)) << i;
  // The newer events were lost, and the loss is told only once.
  EXPECT_EQ(ReadEvents(events), dinput::DI_OK);
  EXPECT_EQ(events.size(), 0u);
  // The buffer takes new input again once the overflow has been reported.
  desktop.Move(-4, 0);
  EXPECT_EQ(ReadEventsOk(), (Events{{0, -4}}));
}

TEST_F(MouseTest, EventsNeedABufferAndAnAcquiredDevice) {
  ASSERT_EQ(Configure(kNonexclusiveForeground), dinput::DI_OK);
  std::vector<dinput::DIDEVICEOBJECTDATA> events;
  ASSERT_EQ(mouse->Acquire(), dinput::DI_OK);
  // The device is acquired but has no buffer, so the missing buffer is what is reported. The
  // second half turns this round: a buffer, but no acquisition.
  EXPECT_EQ(ReadEvents(events), dinput::DIERR_NOTBUFFERED);
  ASSERT_EQ(mouse->Unacquire(), dinput::DI_OK);

  ASSERT_EQ(Configure(kNonexclusiveForeground, true), dinput::DI_OK);
  EXPECT_EQ(ReadEvents(events), dinput::DIERR_NOTACQUIRED);
}

}  // namespace
}  // namespace x11_test
