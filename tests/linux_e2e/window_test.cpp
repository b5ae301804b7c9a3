// The window at start-up and the behaviour text of every choice, read from the property the
// program publishes on its window.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cmath>
#include <string>

#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "window/behavior_text.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

struct TExpected {
  const char* name;
  int x, y, w, h;  // at 96 dpi, in the window; a label's size is its text's
  bool label;
  const char* caption;
  int itemIndex;
};

// In layout order. The behaviour label sits in the group box, 8,16 from its corner.
constexpr TExpected kStartUp[] = {
    {"CooperativeLevelRadioGroup", 8, 8, 113, 81, false, "Cooperative Level", 0},
    {"DataStyleRadioGroup", 256, 8, 97, 81, false, "Data Style", 0},
    {"ExpectedBehaviorGroupBox", 8, 96, 497, 313, false, "Expected Behavior", -1},
    {"BehaviorLabel", 16, 112, 0, 0, true, nullptr, -1},
    {"DataLabel", 8, 416, 0, 0, true, "Data :", -1},
    {"DataText", 40, 416, 0, 0, true, kNoDevicePrompt, -1},
    {"CreateDeviceButton", 8, 440, 89, 25, false, "&Create Device", -1},
    {"Bevel1", 40, 416, 465, 17, false, "", -1},
    {"ExitButton", 432, 440, 75, 25, false, "E&xit", -1},
    {"BackgroundRadioGroup", 128, 8, 121, 81, false, "Background", 0},
    {"HelpTextLabel", 360, 8, 0, 0, true, "HelpTextLabel", -1},
};

class WindowTest : public ::testing::Test {
 protected:
  TXServer server_;
};

class StartUpTest : public ::testing::TestWithParam<int> {
 protected:
  TXServer server_;
};

TEST_P(StartUpTest, ShowsTheDesignLayoutScaledAndTheFirstChoices) {
  const int dpi = GetParam();
  server_.SetDensity(dpi);
  TVelmo velmo(server_);
  ASSERT_TRUE(velmo.WaitUntil([&] { return !velmo.DataLines().empty(); }));
  EXPECT_EQ(velmo.DataLines().front(), kNoDevicePrompt) << "the first line of the log";

  const std::vector<TControlState>& controls = velmo.Controls();
  ASSERT_EQ(controls.size(), std::size(kStartUp));
  const double scale = dpi / 96.0;
  const auto scaled = [&](int design) { return static_cast<int>(std::lround(design * scale)); };
  for (std::size_t k = 0; k < controls.size(); ++k) {
    const TExpected& expected = kStartUp[k];
    const TControlState& control = controls[k];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(control.name, expected.name);
    EXPECT_NEAR(control.x, scaled(expected.x), 1);
    EXPECT_NEAR(control.y, scaled(expected.y), 1);
    if (!expected.label) {
      EXPECT_NEAR(control.w, scaled(expected.w), 1);
      EXPECT_NEAR(control.h, scaled(expected.h), 1);
    }
    EXPECT_TRUE(control.enabled);
    EXPECT_EQ(control.itemIndex, expected.itemIndex);
    if (expected.caption) {
      EXPECT_EQ(control.caption, expected.caption);
    }
  }
  EXPECT_EQ(velmo.Control("BehaviorLabel").caption, velmo::BehaviorText(true, true, true).View());
  // The prompt is one line, wider than the label's design width: it sizes to its text, and
  // stays inside the bevel that frames it.
  const TControlState& prompt = velmo.Control("DataText");
  const TControlState& bevel = velmo.Control("Bevel1");
  EXPECT_GT(prompt.w, scaled(91));
  EXPECT_LE(prompt.x + prompt.w, bevel.x + bevel.w);
  // The window's own size is the design's client area, scaled.
  XWindowAttributes window;
  ASSERT_TRUE(XGetWindowAttributes(velmo.XDisplay(), velmo.XWindow(), &window));
  EXPECT_NEAR(window.width, scaled(516), 1);
  EXPECT_NEAR(window.height, scaled(472), 1);
}

INSTANTIATE_TEST_SUITE_P(Densities, StartUpTest, ::testing::Values(96, 144),
                         ::testing::PrintToStringParamName());

TEST_F(WindowTest, EveryChoiceShowsItsBehaviourText) {
  TVelmo velmo(server_);
  for (const bool exclusive : {true, false})
    for (const bool foreground : {true, false})
      for (const bool immediate : {true, false}) {
        const TSettings settings{exclusive, foreground, immediate};
        SCOPED_TRACE(settings.Name());
        ASSERT_TRUE(ChooseSettings(velmo, settings));
        const std::string wanted(velmo::BehaviorText(exclusive, foreground, immediate).View());
        EXPECT_TRUE(velmo.WaitUntil([&] {
          return velmo.Control("BehaviorLabel").caption == wanted;
        })) << velmo.Control("BehaviorLabel").caption;
        EXPECT_EQ(velmo.Control("HelpTextLabel").caption, "HelpTextLabel");
      }
}

// Alt and the marked letter choose an item from the keyboard, and take the focus there.
TEST_F(WindowTest, AcceleratorsChooseTheItems) {
  TVelmo velmo(server_);
  struct TCase {
    const char* letter;
    const char* group;
    int item;
  };
  const TCase cases[] = {
      {"n", "CooperativeLevelRadioGroup", 1}, {"b", "BackgroundRadioGroup", 1},
      {"u", "DataStyleRadioGroup", 1},        {"e", "CooperativeLevelRadioGroup", 0},
      {"f", "BackgroundRadioGroup", 0},       {"i", "DataStyleRadioGroup", 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("alt+") + c.letter);
    velmo.Key(c.letter, "Alt_L");
    EXPECT_TRUE(velmo.WaitUntil([&] {
      const TControlState& group = velmo.Control(c.group);
      return group.itemIndex == c.item && group.focus;
    }));
  }
  EXPECT_EQ(velmo.Control("BehaviorLabel").caption, velmo::BehaviorText(true, true, true).View());
}

TEST_F(WindowTest, TabAndTheArrowsMoveAsInADialog) {
  TVelmo velmo(server_);
  // In tab order from where the focus starts; the group box takes no focus.
  const char* cycle[] = {"CooperativeLevelRadioGroup", "DataStyleRadioGroup", "CreateDeviceButton",
                         "ExitButton", "BackgroundRadioGroup"};
  constexpr int n = static_cast<int>(std::size(cycle));
  const auto focusOn = [&](const char* name) {
    return velmo.WaitUntil([&] { return FocusedControl(velmo) == name; });
  };
  EXPECT_TRUE(focusOn(cycle[0])) << "at start-up: " << FocusedControl(velmo);
  for (int step = 1; step <= n; ++step) {
    velmo.Key("Tab");
    EXPECT_TRUE(focusOn(cycle[step % n])) << step << " Tab: " << FocusedControl(velmo);
  }
  for (int step = 1; step <= n; ++step) {
    velmo.Key("Tab", "Shift_L");
    EXPECT_TRUE(focusOn(cycle[n - step])) << step << " Shift+Tab: " << FocusedControl(velmo);
  }

  // The arrows select as they move round the items of the focused group.
  struct TArrow {
    const char* key;
    int item;
  };
  for (const TArrow arrow : {TArrow{"Down", 1}, TArrow{"Up", 0}, TArrow{"Right", 1},
                             TArrow{"Left", 0}, TArrow{"Up", 1}}) {
    SCOPED_TRACE(arrow.key);
    velmo.Key(arrow.key);
    EXPECT_TRUE(velmo.WaitUntil([&] {
      const TControlState& group = velmo.Control("CooperativeLevelRadioGroup");
      return group.itemIndex == arrow.item && group.focus;
    }));
    EXPECT_EQ(velmo.Control("BehaviorLabel").caption,
              velmo::BehaviorText(arrow.item == 0, true, true).View());
  }
  velmo.Key("x", "Alt_L");
  EXPECT_EQ(velmo.WaitForExit(), 0) << "Alt+X ends the program";
}

}  // namespace
}  // namespace linux_e2e
