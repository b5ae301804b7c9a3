// An exclusive device holds the pointer and hides the cursor until Enter releases it.
#include <gtest/gtest.h>
#include <signal.h>

#include "other_client.h"
#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

class ExclusiveTest : public ::testing::Test {
 protected:
  TXServer server_;
};

TEST_F(ExclusiveTest, TheHoldHidesTheCursorAndEnterGivesItBack) {
  TVelmo velmo(server_);
  Display* display = velmo.XDisplay();
  ASSERT_TRUE(PointerGrabbable(display));
  ASSERT_FALSE(CursorHidden(display));
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "immediate" : "buffered");
    ASSERT_TRUE(ChooseSettings(velmo, {true, true, immediate}));
    const auto [x, y] = velmo.BareSpot();
    velmo.MoveTo(x, y);
    velmo.Key("c", "Alt_L");
    ASSERT_EQ(WaitForDeviceOpen(velmo), "");
    EXPECT_TRUE(velmo.WaitUntil([&] { return !PointerGrabbable(display); }))
        << "another client can still grab the pointer";
    EXPECT_TRUE(velmo.WaitUntil([&] { return CursorHidden(display); })) << "the cursor shows";
    // The hold does not keep the mouse from the device.
    const std::size_t before = velmo.DataLines().size();
    velmo.MoveBy(4, 0);
    EXPECT_TRUE(velmo.WaitUntil([&] {
      for (std::size_t k = before; k < velmo.DataLines().size(); ++k)
        if (velmo.DataLines()[k].find("X4 ") != std::string::npos ||
            velmo.DataLines()[k].find("X= 004") != std::string::npos)
          return true;
      return false;
    })) << DescribeDataLines(velmo, before);

    velmo.Key("Return");
    EXPECT_EQ(WaitForNoDevice(velmo), "");
    EXPECT_TRUE(velmo.WaitUntil([&] { return PointerGrabbable(display); }))
        << "the pointer stays grabbed after the release";
    EXPECT_TRUE(velmo.WaitUntil([&] { return !CursorHidden(display); }))
        << "the cursor stays hidden after the release";
  }
}

// Closing the window while it holds the pointer gives the pointer back at once, whether the
// program closes it (Exit, by its key: the hold keeps clicks from the window) or the window
// manager does (its Alt+F4).
TEST_F(ExclusiveTest, ClosingTheWindowGivesThePointerBack) {
  for (const char* key : {"x", "F4"}) {
    SCOPED_TRACE(key);
    TVelmo velmo(server_);
    Display* display = velmo.XDisplay();
    ASSERT_TRUE(ChooseSettings(velmo, {true, true, true}));
    velmo.ClickControl("CreateDeviceButton");
    ASSERT_EQ(WaitForDeviceOpen(velmo), "");
    ASSERT_TRUE(velmo.WaitUntil([&] { return !PointerGrabbable(display); }));
    velmo.Key(key, "Alt_L");
    EXPECT_EQ(velmo.WaitForExit(), 0) << velmo.Process().Errors();
    EXPECT_TRUE(velmo.WaitUntil([&] { return PointerGrabbable(display); }));
    EXPECT_TRUE(velmo.WaitUntil([&] { return !CursorHidden(display); }));
  }
}

TEST_F(ExclusiveTest, AProgramKilledWhileHoldingLeavesNoHoldBehind) {
  TVelmo velmo(server_);
  Display* display = velmo.XDisplay();
  ASSERT_TRUE(ChooseSettings(velmo, {true, true, true}));
  velmo.Key("c", "Alt_L");
  ASSERT_EQ(WaitForDeviceOpen(velmo), "");
  ASSERT_TRUE(velmo.WaitUntil([&] { return !PointerGrabbable(display); }));
  kill(velmo.Process().Pid(), SIGKILL);
  EXPECT_EQ(velmo.WaitForExit(), 128 + SIGKILL);
  EXPECT_TRUE(velmo.WaitUntil([&] { return PointerGrabbable(display); }));
  EXPECT_TRUE(velmo.WaitUntil([&] { return !CursorHidden(display); }));
}

}  // namespace
}  // namespace linux_e2e
