// Access that depends on the focus: a foreground device loses it to another window and gets it
// back, a background device keeps it.
#include <gtest/gtest.h>

#include "other_client.h"
#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

class FocusTest : public ::testing::Test {
 protected:
  TXServer server_;
};

class ForegroundTest : public ::testing::TestWithParam<bool> {
 protected:
  TXServer server_;
};

// An exclusive device lets go of the pointer with the focus, and takes it again on return.
TEST_P(ForegroundTest, TheDeviceIsUnacquiredWhileAnotherWindowHasTheFocus) {
  const bool exclusive = GetParam();
  TVelmo velmo(server_);
  ASSERT_TRUE(ChooseSettings(velmo, {exclusive, true, true}));
  velmo.ClickControl("CreateDeviceButton");
  ASSERT_EQ(WaitForDeviceOpen(velmo), "");
  ASSERT_TRUE(velmo.WaitUntil([&] { return LastDataLine(velmo) == kStillLine; }))
      << DescribeDataLines(velmo);

  std::size_t before = velmo.DataLines().size();
  {
    const TOtherWindow other(velmo.XDisplay());
    EXPECT_TRUE(velmo.WaitUntil([&] { return LastDataLine(velmo) == "Unacquired"; }))
        << DescribeDataLines(velmo, before);
    EXPECT_TRUE(velmo.WaitUntil([&] { return PointerGrabbable(velmo.XDisplay()); }))
        << "the pointer stays held without the focus";
    // Nothing is read while the focus is elsewhere: the move shows nowhere.
    before = velmo.DataLines().size();
    velmo.MoveBy(5, 5);
    // A click on the program's window gives the focus back, and the device is acquired again.
    const auto [x, y] = velmo.BareSpot();
    velmo.Click(x, y);
    EXPECT_TRUE(velmo.WaitUntil([&] { return LastDataLine(velmo) == kStillLine; }))
        << DescribeDataLines(velmo, before);
    if (exclusive) {
      EXPECT_TRUE(velmo.WaitUntil([&] { return !PointerGrabbable(velmo.XDisplay()); }))
          << "the pointer is not held again";
    }
  }
  for (std::size_t k = before; k < velmo.DataLines().size(); ++k)
    EXPECT_EQ(velmo.DataLines()[k].find("X= 005"), std::string::npos)
        << "read while unacquired: " << DescribeDataLines(velmo, before);
  velmo.Key("Return");
  EXPECT_EQ(WaitForNoDevice(velmo), "");
}

std::string LevelName(const ::testing::TestParamInfo<bool>& exclusive) {
  return exclusive.param ? "Exclusive" : "Nonexclusive";
}

// Xlib's Bool macro hides ::testing::Bool.
INSTANTIATE_TEST_SUITE_P(Levels, ForegroundTest, ::testing::Values(false, true), LevelName);

TEST_F(FocusTest, ABackgroundDeviceReadsWhileAnotherWindowHasTheFocus) {
  TVelmo velmo(server_);
  ASSERT_TRUE(ChooseSettings(velmo, {false, false, true}));
  velmo.ClickControl("CreateDeviceButton");
  ASSERT_EQ(WaitForDeviceOpen(velmo), "");
  ASSERT_TRUE(velmo.WaitUntil([&] { return LastDataLine(velmo) == kStillLine; }));
  const TOtherWindow other(velmo.XDisplay());
  ASSERT_TRUE(velmo.WaitUntil([&] { return FocusedWindow(velmo.XDisplay()) == other.XWindow(); }))
      << "the other window never got the focus";
  const std::size_t before = velmo.DataLines().size();
  velmo.MoveBy(7, -3);
  EXPECT_TRUE(velmo.WaitUntil([&] {
    const std::vector<std::string> lines = velmo.DataLines();
    return lines.size() >= before + 2 &&
           lines[before] == "(X= 007, Y= -003, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0" &&
           lines.back() == kStillLine;
  })) << DescribeDataLines(velmo, before);
}

}  // namespace
}  // namespace linux_e2e
