// Creating and releasing the device, by mouse and by keyboard, and the one refusal.
#include <gtest/gtest.h>

#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  TXServer server_;
};

TEST_F(DeviceTest, EveryAllowedChoiceOpensTheDeviceAndReleases) {
  TVelmo velmo(server_);
  for (const bool exclusive : {true, false})
    for (const bool foreground : {true, false})
      for (const bool immediate : {true, false}) {
        if (exclusive && !foreground) continue;
        const TSettings settings{exclusive, foreground, immediate};
        SCOPED_TRACE(settings.Name());
        ASSERT_TRUE(ChooseSettings(velmo, settings));
        const std::size_t before = velmo.DataLines().size();
        velmo.ClickControl("CreateDeviceButton");
        EXPECT_EQ(WaitForDeviceOpen(velmo), "");
        // Blank at once, then the first reading: a still mouse in immediate style, nothing in
        // buffered style.
        const auto readings = [&] {
          const std::vector<std::string> lines = velmo.DataLines();
          return lines.size() > before && lines[before].empty() &&
                 (!immediate || lines.back() == kStillLine);
        };
        EXPECT_TRUE(velmo.WaitUntil(readings)) << DescribeDataLines(velmo, before);
        if (exclusive) {
          EXPECT_EQ(velmo.Control("HelpTextLabel").caption, kReleaseHint);
        }
        EXPECT_TRUE(velmo.MessageBox() == std::nullopt);
        // An exclusive device holds the mouse: Enter on the focused button is the way out.
        if (exclusive)
          velmo.Key("Return");
        else
          velmo.ClickControl("CreateDeviceButton");
        EXPECT_EQ(WaitForNoDevice(velmo), "");
      }
  // Set once by the first exclusive device, kept through every later release and create.
  EXPECT_EQ(velmo.Control("HelpTextLabel").caption, kReleaseHint);
}

TEST_F(DeviceTest, AltCCreatesAndEnterReleases) {
  TVelmo velmo(server_);
  ASSERT_TRUE(ChooseSettings(velmo, {false, true, false}));
  velmo.Key("c", "Alt_L");
  EXPECT_EQ(WaitForDeviceOpen(velmo), "");
  velmo.Key("Return");
  EXPECT_EQ(WaitForNoDevice(velmo), "");
}

TEST_F(DeviceTest, BackgroundExclusiveIsRefusedInAMessageBox) {
  TVelmo velmo(server_);
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "immediate" : "buffered");
    ASSERT_TRUE(ChooseSettings(velmo, {true, false, immediate}));
    EXPECT_EQ(velmo.Control("BehaviorLabel").caption,
              "For security reasons, background exclusive mouse access is not allowed.\n\r\r");
    velmo.ClickControl("CreateDeviceButton");
    std::optional<Window> box;
    ASSERT_TRUE(velmo.WaitUntil([&] { return (box = velmo.MessageBox()).has_value(); }))
        << "no window captioned Mouse";
    ASSERT_FALSE(velmo.Log().empty());
    EXPECT_EQ(velmo.Log().back().kind, "box");
    EXPECT_EQ(velmo.Log().back().text, kRefusal);
    // The box is modal and has the focus: Enter presses its OK button.
    velmo.Key("Return");
    EXPECT_TRUE(velmo.WaitUntil([&] { return !velmo.MessageBox(); })) << "the box stays up";
    EXPECT_EQ(WaitForNoDevice(velmo), "");
  }
}

}  // namespace
}  // namespace linux_e2e
