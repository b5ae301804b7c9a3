// The program under sway's Xwayland, beside a Wayland-native window, driven through the
// compositor's virtual pointer and keyboard: the exclusive hold, the focus rules and the
// readings over the window as under plain X11.
#include <gtest/gtest.h>

#include <cstdio>

#include "input_table.h"
#include "other_client.h"
#include "sway_session.h"
#include "table_input.h"
#include "velmo_steps.h"
#include "velmo_under_test.h"

namespace wayland_e2e {
namespace {

using linux_e2e::DescribeDataLines;
using linux_e2e::kStillLine;
using linux_e2e::LastDataLine;
using linux_e2e::TVelmo;

// A point of the output on the Wayland window: left of the program's window, which sway
// centres.
constexpr int kOtherX = 100, kOtherY = kOutputHeight / 2;

std::string ImmediateMove(long long dx, long long dy) {
  char line[128];
  std::snprintf(line, sizeof line,
                "(X= %3.3lld, Y= %3.3lld, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0", dx, dy);
  return line;
}

// Whether a data line from the n-th on satisfies the test.
bool Shown(const TVelmo& velmo, std::size_t from,
           const std::function<bool(const std::string&)>& test) {
  const std::vector<std::string> lines = velmo.DataLines();
  for (std::size_t k = from; k < lines.size(); ++k)
    if (test(lines[k])) return true;
  return false;
}

class WaylandTest : public ::testing::Test {
 protected:
  // The Wayland window first, so that the program's window floats above it and has the focus.
  TSwaySession session_;
  TCompositorInput input_{session_};
  TWaylandWindow other_{session_};
  TVelmo velmo_{session_.XDisplay(), &input_};

  void ClickOther() {
    input_.Pointer().MoveTo(kOtherX, kOtherY);
    input_.Pointer().Button(1, true);
    input_.Pointer().Button(1, false);
  }

  // Xwayland lets go of the lock a moment after the grab ends; until then the compositor's
  // pointer stays where it is, and the X server's with it.
  bool PointerMovesFreely() {
    Display* display = velmo_.XDisplay();
    int rootX, rootY, step = 0;
    Window child;
    const auto [x, y] = velmo_.BareSpot();
    XTranslateCoordinates(display, velmo_.XWindow(), DefaultRootWindow(display), x, y, &rootX,
                          &rootY, &child);
    return velmo_.WaitUntil([&] {
      const int offset = ++step % 2;
      input_.Pointer().MoveTo(rootX + offset, rootY);
      return velmo_.PointerAt() == std::pair{x + offset, y};
    });
  }

  void Create(const linux_e2e::TSettings& settings) {
    ASSERT_TRUE(ChooseSettings(velmo_, settings));
    const auto [x, y] = velmo_.BareSpot();
    velmo_.MoveTo(x, y);
    velmo_.Key("c", "Alt_L");
    ASSERT_EQ(WaitForDeviceOpen(velmo_), "");
  }
};

// The grab, confined to the window, has sway lock the pointer: nothing leaves the window,
// neither the motion nor a press where another window lies.
TEST_F(WaylandTest, TheExclusiveHoldKeepsThePointerAndEnterGivesItBack) {
  Display* display = velmo_.XDisplay();
  Create({true, true, true});
  if (HasFatalFailure()) return;
  // Whether the pointer is held shows by what follows, not by a grab of the test's own: the X
  // server lifts the confinement of a grab when another client merely tries to grab, and
  // Xwayland then lets go of the lock.
  EXPECT_TRUE(velmo_.WaitUntil([&] { return linux_e2e::CursorHidden(display); }))
      << "the cursor shows";

  // From the bare spot near the window's bottom this leads far off it.
  std::size_t before = velmo_.DataLines().size();
  velmo_.MoveBy(300, 300);
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    return Shown(velmo_, before,
                 [](const std::string& line) { return line == ImmediateMove(300, 300); });
  })) << DescribeDataLines(velmo_, before);

  before = velmo_.DataLines().size();
  input_.Pointer().MoveTo(kOtherX, kOtherY);
  velmo_.Press(1);
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    return Shown(velmo_, before,
                 [](const std::string& line) { return line.find("B0=1") != std::string::npos; });
  })) << "the press over the other window: "
      << DescribeDataLines(velmo_, before);
  const std::size_t pressed = velmo_.DataLines().size();
  velmo_.Release(1);
  // Once the program has read the release, Xwayland has passed on whatever the compositor did
  // before it: a focus moved by the press or the release would show by then.
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    return Shown(velmo_, pressed,
                 [](const std::string& line) { return line.find("B0=0") != std::string::npos; });
  })) << "the release: "
      << DescribeDataLines(velmo_, pressed);
  EXPECT_TRUE(velmo_.HasFocus()) << "the press took the focus away";
  EXPECT_FALSE(other_.Focused());

  velmo_.Key("Return");
  EXPECT_EQ(WaitForNoDevice(velmo_), "");
  EXPECT_TRUE(velmo_.WaitUntil([&] { return linux_e2e::PointerGrabbable(display); }))
      << "the pointer stays grabbed after the release";
  EXPECT_TRUE(velmo_.WaitUntil([&] { return !linux_e2e::CursorHidden(display); }))
      << "the cursor stays hidden after the release";
  // The pointer is free again: a click on the other window reaches it.
  ASSERT_TRUE(PointerMovesFreely()) << "the compositor keeps the pointer locked";
  ClickOther();
  EXPECT_TRUE(velmo_.WaitUntil([&] { return other_.Focused(); }))
      << "the click on the other window did not reach it";
}

// Another X client's attempt to grab lifts the hold's confinement (the X server does so), and
// Xwayland lets go of the lock: the move that follows takes the pointer off the window, unread.
// The program confines the pointer again, and sway locks it again.
TEST_F(WaylandTest, TheExclusiveHoldComesBackAfterAnotherClientsFailedGrab) {
  Display* display = velmo_.XDisplay();
  Create({true, true, true});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(velmo_.WaitUntil([&] { return linux_e2e::CursorHidden(display); }));
  ASSERT_FALSE(linux_e2e::PointerGrabbable(display));
  velmo_.MoveBy(300, 300);
  XWindowAttributes window;
  XGetWindowAttributes(display, velmo_.XWindow(), &window);
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    const auto [x, y] = velmo_.PointerAt();
    return x >= 0 && x < window.width && y >= 0 && y < window.height;
  })) << "the pointer stays off the window";

  const std::size_t before = velmo_.DataLines().size();
  input_.Pointer().MoveTo(kOtherX, kOtherY);
  velmo_.Press(1);
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    return Shown(velmo_, before,
                 [](const std::string& line) { return line.find("B0=1") != std::string::npos; });
  })) << "the press over the other window: "
      << DescribeDataLines(velmo_, before);
  velmo_.Release(1);
  EXPECT_TRUE(velmo_.HasFocus()) << "the press took the focus away";
  EXPECT_FALSE(other_.Focused());
}

TEST_F(WaylandTest, AForegroundDeviceIsUnacquiredWhileTheWaylandWindowHasTheFocus) {
  Create({false, true, true});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(velmo_.WaitUntil([&] { return LastDataLine(velmo_) == kStillLine; }))
      << DescribeDataLines(velmo_);
  std::size_t before = velmo_.DataLines().size();
  ClickOther();
  EXPECT_TRUE(velmo_.WaitUntil([&] { return other_.Focused(); }));
  EXPECT_TRUE(velmo_.WaitUntil([&] { return LastDataLine(velmo_) == "Unacquired"; }))
      << DescribeDataLines(velmo_, before);

  before = velmo_.DataLines().size();
  const auto [x, y] = velmo_.BareSpot();
  velmo_.Click(x, y);
  EXPECT_TRUE(velmo_.WaitUntil([&] { return LastDataLine(velmo_) == kStillLine; }))
      << DescribeDataLines(velmo_, before);
  EXPECT_TRUE(velmo_.HasFocus());
}

TEST_F(WaylandTest, ABackgroundDeviceReadsWhileTheWaylandWindowHasTheFocus) {
  Create({false, false, true});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(velmo_.WaitUntil([&] { return LastDataLine(velmo_) == kStillLine; }));
  other_.TakeFocus();
  ASSERT_TRUE(velmo_.WaitUntil([&] { return other_.Focused() && !velmo_.HasFocus(); }));
  const std::size_t before = velmo_.DataLines().size();
  velmo_.MoveBy(7, -3);
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    const std::vector<std::string> lines = velmo_.DataLines();
    return lines.size() >= before + 2 && lines[before] == ImmediateMove(7, -3) &&
           lines.back() == kStillLine;
  })) << DescribeDataLines(velmo_, before);
}

// A touchpad scrolls by parts of a notch, which Xwayland gives as a scroll valuator's motion, a
// notch for every 10 of the distance; the buttons 4 and 5 the X server makes up from it come
// only for each whole notch.
TEST_F(WaylandTest, ASmoothScrollReadsInPartsOfANotch) {
  Create({false, true, true});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(velmo_.WaitUntil([&] { return LastDataLine(velmo_) == kStillLine; }));
  const std::size_t before = velmo_.DataLines().size();
  input_.Pointer().Scroll(3);  // toward the user
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    const std::vector<std::string> lines = velmo_.DataLines();
    return lines.size() >= before + 2 &&
           lines[before] == "(X= 000, Y= 000, Z= -036) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0" &&
           lines.back() == kStillLine;
  })) << DescribeDataLines(velmo_, before);
}

// Through Xwayland the move that takes the pointer off the window is not read as it happens: it
// arrives when the pointer comes back, as one jump read as a move, and the move that brought the
// pointer back, which started off the window, is not read. This is what the Wayland-native
// program mends: it reads the move off as it happens.
TEST_F(WaylandTest, TheMoveOffTheWindowArrivesLateOnItsReturn) {
  Create({false, true, true});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(velmo_.WaitUntil([&] { return LastDataLine(velmo_) == kStillLine; }));
  // Straight left from the bare spot, past the window's left edge onto the Wayland window.
  const int off = -(velmo_.BareSpot().first + 50);
  const std::size_t before = velmo_.DataLines().size();
  input_.Pointer().MoveBy(off, 0);
  // Half a second away is six reads of the device, none of which may show anything: the first line
  // after the return must be the late jump.
  velmo_.WaitUntil([] { return false; }, 500);
  input_.Pointer().MoveBy(-off, 0);
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    const std::vector<std::string> lines = velmo_.DataLines();
    return lines.size() == before + 2 && lines[before] == ImmediateMove(off, 0) &&
           lines.back() == kStillLine;
  })) << DescribeDataLines(velmo_, before);
}

// Under Wayland every move of the compositor's pointer is motion to read, a move to a spot
// included, and motion reaches the program only while the pointer is over its window: each case
// starts where its moves stay on the window, and the reading of the move there is waited for.
class WaylandInputTableTest : public WaylandTest,
                              public ::testing::WithParamInterface<input_table::TStyle> {
 protected:
  // The bare spot where the case's moves stay on the window, else the point that centres them.
  std::pair<int, int> StartOf(const input_table::TCase& c) {
    int dx = 0, dy = 0;
    for (const input_table::TInput& input : c.inputs) {
      dx += input.dx;
      dy += input.dy;
    }
    XWindowAttributes window;
    XGetWindowAttributes(velmo_.XDisplay(), velmo_.XWindow(), &window);
    const auto [x, y] = velmo_.BareSpot();
    if (x + dx > 0 && x + dx < window.width - 1 && y + dy > 0 && y + dy < window.height - 1)
      return {x, y};
    return {window.width / 2 - dx / 2, window.height / 2 - dy / 2};
  }

  void MoveToStart(const input_table::TCase& c, bool immediate) {
    const auto [fromX, fromY] = velmo_.PointerAt();
    const auto [x, y] = StartOf(c);
    if (x == fromX && y == fromY) return;
    const std::size_t before = velmo_.DataLines().size();
    velmo_.MoveTo(x, y);
    input_table::TExpectedLine move{true, "", x - fromX, y - fromY};
    if (immediate) move = {false, ImmediateMove(x - fromX, y - fromY)};
    const input_table::TMatch match =
        WaitForLines(velmo_, {move, {false, immediate ? kStillLine : ""}}, before);
    ASSERT_TRUE(match == input_table::TMatch::Matched)
        << "the move to the case's start: " << DescribeDataLines(velmo_, before);
  }
};

TEST_P(WaylandInputTableTest, EveryCaseShowsItsLines) {
  const input_table::TTable table = input_table::ReadTable(VELMO_INPUT_TABLE);
  ASSERT_EQ(table.error, "");
  const bool immediate = GetParam() == input_table::TStyle::Immediate;
  Create({false, true, immediate});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(velmo_.WaitUntil([&] {
    return LastDataLine(velmo_) == (immediate ? kStillLine : "");
  })) << DescribeDataLines(velmo_);

  std::vector<int> held;
  for (const input_table::TCase& c : input_table::CasesOf(table, GetParam())) {
    SCOPED_TRACE("table line " + std::to_string(c.lineNumber) + ": " + c.source);
    if (held.empty()) MoveToStart(c, immediate);
    if (HasFatalFailure()) return;
    const std::size_t before = velmo_.DataLines().size();
    for (const input_table::TInput& input : c.inputs) linux_e2e::Inject(velmo_, input);
    const input_table::TMatch match = linux_e2e::WaitForLines(velmo_, c.lines, before);
    EXPECT_TRUE(match == input_table::TMatch::Matched)
        << (match == input_table::TMatch::Pending ? "more lines due at the deadline: " : "")
        << DescribeDataLines(velmo_, before);
    input_table::TrackHeldButtons(c, held);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, WaylandInputTableTest,
                         ::testing::Values(input_table::TStyle::Immediate,
                                           input_table::TStyle::Buffered),
                         linux_e2e::StyleName);

}  // namespace
}  // namespace wayland_e2e
