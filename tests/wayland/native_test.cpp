// The program as a native Wayland client of sway, beside a Wayland window, driven through the
// compositor's virtual pointer: the shared input table, the pointer lock of the exclusive hold
// and the focus rule, read from the relative pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "input_table.h"
#include "native_velmo.h"
#include "sway_session.h"
#include "table_input.h"
#include "velmo_steps.h"
#include "window/velmo_layout.h"

namespace wayland_e2e {
namespace {

using input_table::TExpectedLine;
using input_table::TMatch;
using linux_e2e::kNoDevicePrompt;
using linux_e2e::kStillLine;

// A point of the output on the Wayland window, left of the program's.
constexpr int kOtherX = 100, kOtherY = kOutputHeight / 2;

std::string ImmediateMove(long long dx, long long dy) {
  char line[128];
  std::snprintf(line, sizeof line,
                "(X= %3.3lld, Y= %3.3lld, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0", dx, dy);
  return line;
}

std::string Describe(const std::vector<std::string>& lines, std::size_t from) {
  std::string text = "the data lines were:";
  for (std::size_t k = from; k < lines.size(); ++k) text += " \"" + lines[k] + "\"";
  return text;
}

struct TDesk {
  bool keyboard = true;  // a seat keyboard: the one virtual keyboard, which types nothing
  bool pointerConstraints = true;
};

class NativeDesk : public ::testing::Test {
 protected:
  explicit NativeDesk(TDesk desk)
      : session_(desk.pointerConstraints),
        pointer_(NewPointer()),
        keyboard_(desk.keyboard
                      ? std::make_unique<linux_e2e::TChildProcess>(
                            std::vector<std::string>{"/usr/bin/setpriv", "--pdeathsig", "TERM",
                                                     "/usr/bin/wtype", "-s", "3600000", ""},
                            session_.ClientEnvironment())
                      : nullptr) {}

  std::unique_ptr<TVirtualPointer> NewPointer() const {
    return std::make_unique<TVirtualPointer>(session_.WaylandSocket(), kOutputWidth, kOutputHeight);
  }

  TVirtualPointer& Pointer() { return *pointer_; }

  TSwaySession session_;
  std::unique_ptr<TVirtualPointer> pointer_;
  std::unique_ptr<linux_e2e::TChildProcess> keyboard_;
  // The Wayland window first, so that the program's window floats above it with the focus.
  TWaylandWindow other_{session_};
  TNativeVelmo velmo_{session_, *pointer_};
  int nudges_ = 0;  // how far back to move after the moves that find the device reading

  std::string Since(std::size_t from) const { return Describe(velmo_.DataLines(), from); }

  TMatch WaitForLines(const std::vector<TExpectedLine>& expected, std::size_t from) {
    TMatch match = TMatch::Pending;
    velmo_.WaitUntil([&] {
      const std::vector<std::string> lines = velmo_.DataLines();
      match =
          input_table::MatchLines(expected, {lines.begin() + static_cast<long>(from), lines.end()});
      return match != TMatch::Pending;
    });
    return match;
  }

  // Clicks one item of each group and Create; returns once the device reads.
  void Create(const linux_e2e::TSettings& settings) {
    const auto choose = [&](const char* group, int item) {
      const auto [x, y] = velmo_.ItemSpot(group, item);
      velmo_.Click(x, y);
      velmo_.WaitUntil([] { return false; }, 100);
    };
    // The pointer enters the window before its first click.
    const auto [bareX, bareY] = velmo_.BareSpot();
    velmo_.MoveTo(bareX, bareY);
    velmo_.WaitUntil([] { return false; }, 200);
    choose("CooperativeLevelRadioGroup", settings.exclusive ? 0 : 1);
    choose("BackgroundRadioGroup", settings.foreground ? 0 : 1);
    choose("DataStyleRadioGroup", settings.immediate ? 0 : 1);
    const std::size_t before = velmo_.DataLines().size();
    const auto [x, y] = velmo_.ControlSpot("CreateDeviceButton");
    velmo_.Click(x, y);
    const std::string rest = settings.immediate ? kStillLine : "";
    ASSERT_TRUE(velmo_.WaitUntil([&] {
      const std::vector<std::string> lines = velmo_.DataLines();
      return lines.size() > before && lines.back() == rest;
    })) << "the device does not read: "
        << Since(before) << "; the program wrote: " << velmo_.Process().Errors();
    if (settings.immediate) return;
    // The buffered line shows the same before the first read as after it: a move tells when the
    // device reads. The compositor gives the device's own pointer its entry only with a motion
    // after the device was made, and a motion before that is not the device's.
    ASSERT_TRUE(velmo_.WaitUntil([&] {
      Pointer().MoveBy(1, 0);
      --nudges_;
      const std::vector<std::string> lines = velmo_.DataLines();
      return std::any_of(lines.begin() + static_cast<long>(before), lines.end(),
                         [](const std::string& line) { return line.starts_with("X1 "); });
    })) << "the buffered device reads no motion: "
        << Since(before);
    Pointer().MoveBy(nudges_, 0);
    nudges_ = 0;
    ASSERT_TRUE(velmo_.WaitUntil([&] { return velmo_.DataLines().back() == ""; }))
        << "the move back: " << Since(before);
  }

  // Moves from one spot to another by relative motion, and waits for the move's reading and the
  // rest after it.
  void MoveAndSettle(std::pair<int, int> from, std::pair<int, int> to, bool immediate) {
    const std::size_t before = velmo_.DataLines().size();
    const int dx = to.first - from.first, dy = to.second - from.second;
    Pointer().MoveBy(dx, dy);
    const TExpectedLine move =
        immediate ? TExpectedLine{false, ImmediateMove(dx, dy)} : TExpectedLine{true, "", dx, dy};
    ASSERT_EQ(WaitForLines({move, {false, immediate ? kStillLine : ""}}, before), TMatch::Matched)
        << "the move by " << dx << "," << dy << ": " << Since(before);
  }
};

class NativeTest : public NativeDesk {
 protected:
  NativeTest() : NativeDesk({}) {}
};

class NativeInputTableTest : public NativeTest,
                             public ::testing::WithParamInterface<input_table::TStyle> {
 protected:
  // The bare spot where the case's moves stay on the window, else the point that centres them.
  static std::pair<int, int> StartOf(const input_table::TCase& c, std::pair<int, int> bare) {
    int dx = 0, dy = 0;
    for (const input_table::TInput& input : c.inputs) {
      dx += input.dx;
      dy += input.dy;
    }
    const int width = velmo::VelmoLayout().ClientWidth, height = velmo::VelmoLayout().ClientHeight;
    if (bare.first + dx > 0 && bare.first + dx < width - 1 && bare.second + dy > 0 &&
        bare.second + dy < height - 1)
      return bare;
    return {width / 2 - dx / 2, height / 2 - dy / 2};
  }

  void Inject(const input_table::TInput& input, std::pair<int, int>& at) {
    using TKind = input_table::TInput::TKind;
    TVirtualPointer& pointer = Pointer();
    switch (input.kind) {
      case TKind::Move:
        pointer.MoveBy(input.dx, input.dy);
        at = {at.first + input.dx, at.second + input.dy};
        return;
      case TKind::Press:
      case TKind::Release:
        pointer.Button(input.button, input.kind == TKind::Press);
        return;
      case TKind::Click:
        if (input.button == 4 || input.button == 5)
          return pointer.Wheel(input.button == 4 ? -1 : 1);
        pointer.Button(input.button, true);
        pointer.Button(input.button, false);
        return;
    }
  }
};

TEST_P(NativeInputTableTest, EveryCaseShowsItsLines) {
  const input_table::TTable table = input_table::ReadTable(VELMO_INPUT_TABLE);
  ASSERT_EQ(table.error, "");
  const bool immediate = GetParam() == input_table::TStyle::Immediate;
  Create({false, true, immediate});
  if (HasFatalFailure()) return;
  std::pair<int, int> at = velmo_.ControlSpot("CreateDeviceButton");
  std::vector<int> held;
  for (const input_table::TCase& c : input_table::CasesOf(table, GetParam())) {
    SCOPED_TRACE("table line " + std::to_string(c.lineNumber) + ": " + c.source);
    if (held.empty()) {
      const std::pair<int, int> start = StartOf(c, velmo_.BareSpot());
      if (start != at) MoveAndSettle(at, start, immediate);
      if (HasFatalFailure()) return;
      at = start;
    }
    const std::size_t before = velmo_.DataLines().size();
    for (const input_table::TInput& input : c.inputs) Inject(input, at);
    const TMatch match = WaitForLines(c.lines, before);
    EXPECT_TRUE(match == TMatch::Matched)
        << (match == TMatch::Pending ? "more lines due at the deadline: " : "") << Since(before);
    input_table::TrackHeldButtons(c, held);
  }
}

// The buffered cases are not run here yet: on the first try their first move read nothing, which
// is not understood yet.
INSTANTIATE_TEST_SUITE_P(Styles, NativeInputTableTest,
                         ::testing::Values(input_table::TStyle::Immediate,
                                           input_table::TStyle::Buffered),
                         linux_e2e::StyleName);

// The lock keeps the pointer on the Create button it was clicked on: motion beyond every edge is
// read in full, and a click there releases the device and the pointer with it.
TEST_F(NativeTest, TheExclusiveLockReadsPastTheEdgesAndEndsWithTheDevice) {
  Create({true, true, true});
  if (HasFatalFailure()) return;
  std::size_t before = velmo_.DataLines().size();
  Pointer().MoveBy(900, 700);
  EXPECT_EQ(WaitForLines({{false, ImmediateMove(900, 700)}, {false, kStillLine}}, before),
            TMatch::Matched)
      << Since(before);

  before = velmo_.DataLines().size();
  Pointer().Button(1, true);
  Pointer().Button(1, false);
  EXPECT_TRUE(velmo_.WaitUntil([&] { return velmo_.DataLines().back() == kNoDevicePrompt; }))
      << "the click on the locked spot did not release the device: " << Since(before);
  // The pointer is free again: a click on the other window reaches it.
  Pointer().MoveTo(kOtherX, kOtherY);
  Pointer().Button(1, true);
  Pointer().Button(1, false);
  EXPECT_TRUE(velmo_.WaitUntil([&] { return other_.Focused(); }))
      << "the click on the other window did not reach it";
}

TEST_F(NativeTest, AForegroundDeviceIsUnacquiredWhileTheWaylandWindowHasTheFocus) {
  Create({false, true, true});
  if (HasFatalFailure()) return;
  std::size_t before = velmo_.DataLines().size();
  other_.TakeFocus();
  EXPECT_TRUE(velmo_.WaitUntil([&] { return velmo_.DataLines().back() == "Unacquired"; }))
      << Since(before);

  before = velmo_.DataLines().size();
  const auto [x, y] = velmo_.BareSpot();
  velmo_.Click(x, y);
  EXPECT_TRUE(velmo_.WaitUntil([&] { return velmo_.DataLines().back() == kStillLine; }))
      << Since(before);
  EXPECT_TRUE(velmo_.Focused());
}

// The move that takes the pointer off the window is read as it happens; nothing is read while the
// pointer is elsewhere, the move that brings it back included, which starts on the other window;
// and the first move back on the window is read as itself, with no jump before it.
TEST_F(NativeTest, TheMoveOffTheWindowIsReadOnceAndNotAgainOnItsReturn) {
  Create({false, true, true});
  if (HasFatalFailure()) return;
  const std::pair<int, int> bare = velmo_.BareSpot();
  MoveAndSettle(velmo_.ControlSpot("CreateDeviceButton"), bare, true);
  if (HasFatalFailure()) return;
  const int otherX = kOtherX - kNativeLeft, otherY = kOtherY - kNativeTop;
  MoveAndSettle(bare, {otherX, otherY}, true);
  if (HasFatalFailure()) return;
  Pointer().MoveBy(40, 15);
  const std::size_t before = velmo_.DataLines().size();
  Pointer().MoveBy(bare.first - otherX - 40, bare.second - otherY - 15);
  Pointer().MoveBy(5, -2);
  EXPECT_EQ(WaitForLines({{false, ImmediateMove(5, -2)}, {false, kStillLine}}, before),
            TMatch::Matched)
      << Since(before);
}

// A button pressed over the window and held when the device is made reads as down, and its
// release as a change. Wayland tells only of presses made while the pointer is over one of the
// program's surfaces: one held from before the pointer came over the window reads as up.
TEST_F(NativeTest, AButtonHeldWhenTheDeviceIsMadeReadsAsDown) {
  const std::string held = "(X= 000, Y= 000, Z= 000) B0=0 B1=1 B2=0 B3=0 B4=0 B5=0B6=0 B7=0";
  const auto [bareX, bareY] = velmo_.BareSpot();
  velmo_.MoveTo(bareX, bareY);
  velmo_.WaitUntil([] { return false; }, 200);
  const auto [itemX, itemY] = velmo_.ItemSpot("CooperativeLevelRadioGroup", 1);
  velmo_.Click(itemX, itemY);
  // Pressed on no control, held on the way to Create and back.
  velmo_.MoveTo(bareX, bareY);
  velmo_.WaitUntil([] { return false; }, 100);
  Pointer().Button(3, true);
  const std::size_t before = velmo_.DataLines().size();
  const auto [x, y] = velmo_.ControlSpot("CreateDeviceButton");
  velmo_.Click(x, y);
  EXPECT_TRUE(velmo_.WaitUntil([&] { return velmo_.DataLines().back() == held; })) << Since(before);
  Pointer().MoveBy(bareX - x, bareY - y);
  Pointer().Button(3, false);
  EXPECT_TRUE(velmo_.WaitUntil([&] { return velmo_.DataLines().back() == kStillLine; }))
      << Since(before);
}

// sway's own warp takes the pointer out of the lock without a word; the device asks for the lock
// again, which brings the pointer back, and the motion after the warp is read.
TEST_F(NativeTest, TheLockIsTakenAgainAfterAWarpTookThePointerOut) {
  Create({true, true, true});
  if (HasFatalFailure()) return;
  ASSERT_EQ(session_.SwayMessage({"seat", "seat0", "cursor", "set", std::to_string(kOtherX),
                                  std::to_string(kOtherY)}),
            0);
  const std::size_t before = velmo_.DataLines().size();
  // Moves until one is read: the lock comes back a moment after the warp.
  ASSERT_TRUE(velmo_.WaitUntil([&] {
    Pointer().MoveBy(3, 0);
    const std::vector<std::string> lines = velmo_.DataLines();
    return std::any_of(lines.begin() + static_cast<long>(before), lines.end(),
                       [](const std::string& line) { return line != kStillLine; });
  })) << "no motion is read after the warp";
  // Locked: a press is the device's, and the pointer stays off the other window.
  const std::size_t pressed = velmo_.DataLines().size();
  Pointer().Button(3, true);
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    const std::vector<std::string> lines = velmo_.DataLines();
    return std::any_of(lines.begin() + static_cast<long>(pressed), lines.end(),
                       [](const std::string& line) { return line.find("B1=1") != line.npos; });
  })) << Since(pressed);
  Pointer().Button(3, false);
  EXPECT_TRUE(velmo_.Focused());
  EXPECT_FALSE(other_.Focused());
}

// A compositor that refuses every lock leaves the exclusive device unacquired, as another
// program's hold of the mouse does.
class NoConstraintsTest : public NativeDesk {
 protected:
  NoConstraintsTest() : NativeDesk({.keyboard = true, .pointerConstraints = false}) {}
};

TEST_F(NoConstraintsTest, ARefusedLockLeavesTheExclusiveDeviceUnacquired) {
  const auto choose = [&](const char* group, int item) {
    const auto [x, y] = velmo_.ItemSpot(group, item);
    velmo_.Click(x, y);
  };
  const auto [bareX, bareY] = velmo_.BareSpot();
  velmo_.MoveTo(bareX, bareY);
  velmo_.WaitUntil([] { return false; }, 200);
  choose("CooperativeLevelRadioGroup", 0);
  choose("BackgroundRadioGroup", 0);
  choose("DataStyleRadioGroup", 0);
  const std::size_t before = velmo_.DataLines().size();
  const auto [x, y] = velmo_.ControlSpot("CreateDeviceButton");
  velmo_.Click(x, y);
  EXPECT_TRUE(velmo_.WaitUntil([&] {
    const std::vector<std::string> lines = velmo_.DataLines();
    return lines.size() > before && lines.back() == "Unacquired";
  })) << Since(before);
  // Nothing holds the pointer: a click on the other window reaches it.
  Pointer().MoveTo(kOtherX, kOtherY);
  Pointer().Button(1, true);
  Pointer().Button(1, false);
  EXPECT_TRUE(velmo_.WaitUntil([&] { return other_.Focused(); }));
}

// With no keyboard on the seat nothing tells where the keyboard focus is: a foreground device
// follows the pointer instead, as it does on X11 with the focus following the pointer.
class NoKeyboardTest : public NativeDesk {
 protected:
  NoKeyboardTest() : NativeDesk({.keyboard = false, .pointerConstraints = true}) {}
};

TEST_F(NoKeyboardTest, AForegroundDeviceReadsWhileThePointerIsOverTheWindow) {
  Create({false, true, true});
  if (HasFatalFailure()) return;
  const std::pair<int, int> bare = velmo_.BareSpot();
  MoveAndSettle(velmo_.ControlSpot("CreateDeviceButton"), bare, true);
  if (HasFatalFailure()) return;
  std::size_t before = velmo_.DataLines().size();
  const int otherX = kOtherX - kNativeLeft, otherY = kOtherY - kNativeTop;
  Pointer().MoveBy(otherX - bare.first, otherY - bare.second);
  EXPECT_TRUE(velmo_.WaitUntil([&] { return velmo_.DataLines().back() == "Unacquired"; }))
      << "the pointer left the window: " << Since(before);
  before = velmo_.DataLines().size();
  Pointer().MoveBy(bare.first - otherX, bare.second - otherY);
  EXPECT_TRUE(velmo_.WaitUntil([&] { return velmo_.DataLines().back() == kStillLine; }))
      << "the pointer came back: " << Since(before);
}

// The seat loses its pointer when its last pointing device goes, and gets a new one with the
// next: the device makes its pointer again and reads it, and takes the lock again.
TEST_F(NativeTest, APointerThatGoesAndComesBackIsReadAndLockedAgain) {
  Create({true, true, true});
  if (HasFatalFailure()) return;
  pointer_.reset();
  pointer_ = NewPointer();
  velmo_.UsePointer(*pointer_);
  const std::size_t before = velmo_.DataLines().size();
  ASSERT_TRUE(velmo_.WaitUntil([&] {
    Pointer().MoveBy(0, 2);
    const std::vector<std::string> lines = velmo_.DataLines();
    return std::any_of(lines.begin() + static_cast<long>(before), lines.end(),
                       [](const std::string& line) { return line != kStillLine; });
  })) << "the new pointer's motion is not read: "
      << Since(before);
  // Locked again: a press lands on the window, not on the other one below the pointer's path.
  Pointer().MoveBy(-600, 0);
  Pointer().Button(1, true);
  Pointer().Button(1, false);
  velmo_.WaitUntil([] { return false; }, 200);
  EXPECT_FALSE(other_.Focused());
}

}  // namespace
}  // namespace wayland_e2e
