// The pointer as the window takes it: its motion only while a button is held, which is all a
// push button needs to tell a release on it from one dragged off it, and not the thousands of
// reports a second of a resting hand on a fast mouse.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>

#include "other_client.h"
#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

class PointerTest : public ::testing::Test {
 protected:
  TXServer server_;
};

// What the server delivers on the window for all its clients together. None of the others here
// (the test, openbox, the device's connection) asks for pointer motion or for button presses,
// which only one client may select.
std::string SelectionProblem(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return "the window is gone";
  const long selected = attributes.all_event_masks;
  std::string problem;
  if (selected & PointerMotionMask) problem += " every pointer motion is selected;";
  if (!(selected & ButtonMotionMask)) problem += " motion with a button held is not selected;";
  for (const auto& [mask, name] :
       {std::pair{ButtonPressMask, "button presses"}, std::pair{ButtonReleaseMask, "releases"},
        std::pair{KeyPressMask, "keys"}, std::pair{EnterWindowMask, "the pointer's entry"},
        std::pair{FocusChangeMask, "focus changes"}, std::pair{ExposureMask, "exposures"}})
    if (!(selected & mask)) problem += std::string(" ") + name + " are not selected;";
  return problem;
}

// Checked as the window shows, after the focus has gone and come back (which FLTK answers by
// setting up its input method on the window), with a device open, and on the message box.
TEST_F(PointerTest, OnlyMotionWithAButtonHeldIsSelected) {
  TVelmo velmo(server_);
  EXPECT_EQ(SelectionProblem(velmo.XDisplay(), velmo.XWindow()), "") << "at start-up";
  {
    const TOtherWindow other(velmo.XDisplay());
    ASSERT_TRUE(velmo.WaitUntil([&] { return !velmo.HasFocus(); }));
  }
  const auto [x, y] = velmo.BareSpot();
  velmo.Click(x, y);
  ASSERT_TRUE(velmo.WaitUntil([&] { return velmo.HasFocus(); }));
  velmo.Key("Tab");
  EXPECT_EQ(SelectionProblem(velmo.XDisplay(), velmo.XWindow()), "") << "with the focus back";

  ASSERT_TRUE(ChooseSettings(velmo, {false, true, true}));
  velmo.ClickControl("CreateDeviceButton");
  ASSERT_EQ(WaitForDeviceOpen(velmo), "");
  EXPECT_EQ(SelectionProblem(velmo.XDisplay(), velmo.XWindow()), "") << "with a device open";
  velmo.Key("Return");
  ASSERT_EQ(WaitForNoDevice(velmo), "");

  ASSERT_TRUE(ChooseSettings(velmo, {true, false, true}));
  velmo.ClickControl("CreateDeviceButton");
  std::optional<Window> box;
  ASSERT_TRUE(velmo.WaitUntil([&] { return (box = velmo.MessageBox()).has_value(); }));
  EXPECT_EQ(SelectionProblem(velmo.XDisplay(), *box), "") << "on the message box";
  velmo.Key("Return");
  ASSERT_TRUE(velmo.WaitUntil([&] { return !velmo.MessageBox(); }));
  EXPECT_EQ(SelectionProblem(velmo.XDisplay(), velmo.XWindow()), "") << "after the box";
}

// Moves the pointer with a button held and sends a key behind the motion (Tab), returning once
// the property shows the focus moved. That does not show the motion handled: the window
// manager's hold on a click can hand the press on after the key, and FLTK drops a motion it
// holds back to the end of a read when a later event there carries the pointer's position, as
// the key does. So the release must count where it is, not where the motion left the button.
void DragTo(TVelmo& velmo, int x, int y) {
  velmo.MoveTo(x, y);
  const std::string before = FocusedControl(velmo);
  velmo.Key("Tab");
  ASSERT_TRUE(velmo.WaitUntil([&] { return FocusedControl(velmo) != before; }))
      << "Tab did not move the focus from " << before;
}

// A button acts on a release over it only, wherever the pointer went while it was held.
TEST_F(PointerTest, AButtonReleasedOffItDoesNotAct) {
  TVelmo velmo(server_);
  const TControlState exit = velmo.Control("ExitButton");
  const auto [bareX, bareY] = velmo.BareSpot();
  velmo.MoveTo(exit.x + exit.w / 2, exit.y + exit.h / 2);
  velmo.Press(1);
  DragTo(velmo, bareX, bareY);
  if (HasFatalFailure()) return;
  velmo.Release(1);
  // The window handles its input in turn: once a later click has taken, the release is behind
  // it, and had it ended the program the click would never have.
  ASSERT_TRUE(ChooseItem(velmo, "DataStyleRadioGroup", 1)) << "the release off Exit ended it";
  EXPECT_EQ(velmo.WaitForExit(0), std::nullopt);

  // Dragged off and back on before the release, it acts.
  velmo.MoveTo(exit.x + exit.w / 2, exit.y + exit.h / 2);
  velmo.Press(1);
  DragTo(velmo, bareX, bareY);
  if (HasFatalFailure()) return;
  DragTo(velmo, exit.x + exit.w / 2, exit.y + 2);
  if (HasFatalFailure()) return;
  velmo.Release(1);
  EXPECT_EQ(velmo.WaitForExit(), 0);
}

// A release sent straight after the move reaches the window in the same read as the motion, and
// so before FLTK hands the motion on: for a push button and for a radio item alike, where the
// release is decides.
TEST_F(PointerTest, AControlReleasedRightAfterADragActsWhereTheReleaseIs) {
  TVelmo velmo(server_);
  const auto [bareX, bareY] = velmo.BareSpot();
  const auto pressDragRelease = [&](std::pair<int, int> from, std::pair<int, int> to) {
    velmo.MoveTo(from.first, from.second);
    velmo.Press(1);
    velmo.MoveTo(bareX, bareY);
    velmo.MoveTo(to.first, to.second);
    velmo.Release(1);
  };
  const auto buffered = ItemSpot(velmo, "DataStyleRadioGroup", 1);
  ASSERT_EQ(velmo.Control("DataStyleRadioGroup").itemIndex, 0);
  pressDragRelease(buffered, {bareX, bareY});
  // Once a later click has taken, the release is behind it.
  ASSERT_TRUE(ChooseItem(velmo, "BackgroundRadioGroup", 1));
  EXPECT_EQ(velmo.Control("DataStyleRadioGroup").itemIndex, 0) << "released off the item";

  pressDragRelease(buffered, buffered);
  EXPECT_TRUE(velmo.WaitUntil([&] { return velmo.Control("DataStyleRadioGroup").itemIndex == 1; }))
      << "dragged off and back on the item";

  const TControlState exit = velmo.Control("ExitButton");
  const std::pair exitSpot{exit.x + exit.w / 2, exit.y + exit.h / 2};
  pressDragRelease(exitSpot, {bareX, bareY});
  ASSERT_TRUE(ChooseItem(velmo, "BackgroundRadioGroup", 0)) << "the release off Exit ended it";
  EXPECT_EQ(velmo.WaitForExit(0), std::nullopt);

  pressDragRelease(exitSpot, exitSpot);
  EXPECT_EQ(velmo.WaitForExit(), 0) << "dragged off and back on Exit";
}

// Only the left button works a control, as on Windows: a middle or right click on a push button
// or a radio item does nothing, so that a user trying the other buttons' readings over the
// window neither opens the device nor ends the program.
TEST_F(PointerTest, OnlyTheLeftButtonWorksAControl) {
  struct TTarget {
    const char* control;
    int item;  // of a radio group; -1 for a push button
  } const targets[] = {{"ExitButton", -1}, {"CreateDeviceButton", -1}, {"DataStyleRadioGroup", 1}};
  for (const int button : {2, 3}) {
    for (const TTarget& target : targets) {
      SCOPED_TRACE(std::string("button ") + std::to_string(button) + " on " + target.control);
      TVelmo velmo(server_);
      const TControlState& control = velmo.Control(target.control);
      const auto [x, y] = target.item < 0
                              ? std::pair{control.x + control.w / 2, control.y + control.h / 2}
                              : ItemSpot(velmo, target.control, target.item);
      velmo.MoveTo(x, y);
      velmo.Press(button);
      velmo.Release(button);
      // Once a later left click has taken, the other click is behind it; had that opened the
      // device or ended the program, the radio items would take no click.
      if (!ChooseItem(velmo, "BackgroundRadioGroup", 1)) {
        ADD_FAILURE() << "the click acted";
        continue;
      }
      EXPECT_EQ(velmo.WaitForExit(0), std::nullopt);
      EXPECT_EQ(velmo.Control("CreateDeviceButton").caption, "&Create Device");
      EXPECT_EQ(velmo.Control("DataStyleRadioGroup").itemIndex, 0);
    }
  }
}

// Nor does the other buttons' click while the left one holds a button pushed: only the left
// one's release decides, off the button or on it.
TEST_F(PointerTest, AnotherButtonsClickWhileTheLeftHoldsAButtonLeavesItToTheLeft) {
  TVelmo velmo(server_);
  const TControlState exit = velmo.Control("ExitButton");
  const auto [bareX, bareY] = velmo.BareSpot();
  velmo.MoveTo(exit.x + exit.w / 2, exit.y + exit.h / 2);
  velmo.Press(1);
  velmo.Press(3);
  velmo.Release(3);
  DragTo(velmo, bareX, bareY);
  if (HasFatalFailure()) return;
  velmo.Release(1);
  ASSERT_TRUE(ChooseItem(velmo, "DataStyleRadioGroup", 1)) << "the click ended the program";
  EXPECT_EQ(velmo.WaitForExit(0), std::nullopt);

  velmo.MoveTo(exit.x + exit.w / 2, exit.y + exit.h / 2);
  velmo.Press(1);
  velmo.Press(3);
  velmo.Release(3);
  velmo.Release(1);
  EXPECT_EQ(velmo.WaitForExit(), 0) << "the left button's release on Exit did not end it";
}

}  // namespace
}  // namespace linux_e2e
