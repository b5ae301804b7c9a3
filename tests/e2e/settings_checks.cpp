/*
 * Checks that the window shows given settings, as the checked items of three radio groups and as
 * the behaviour text. CheckSettingsShown takes snapshots with ReadShown until Matches accepts one
 * or the wait ends, and then reports from the last snapshot, so a failure names the group or text
 * that differs. FirstChoice maps settings to groups for both the wait and the report.
 */
#include "settings_checks.h"

#include <string>

#include "layout_checks.h"
#include "screen_pixels.h"
#include "text_extent.h"
#include "wait.h"
#include "window/behavior_text.h"
#include "window_query.h"

namespace e2e {
namespace {

// Both arrays follow the order of kGroups, so index 1 is the background group in each.
struct TShown {
  bool firstItemChecked[3];
  bool secondItemChecked[3];
  std::string behavior;
};

constexpr TControlIndex kGroups[] = {kCooperativeLevelGroup, kBackgroundGroup, kDataStyleGroup};

bool FirstChoice(const TSettings& settings, TControlIndex group) {
  switch (group) {
    case kCooperativeLevelGroup:
      return settings.exclusive;
    case kBackgroundGroup:
      return settings.foreground;
    // Of the groups in kGroups, only kDataStyleGroup comes here.
    default:
      return settings.immediate;
  }
}

TShown ReadShown(HWND form) {
  TShown shown{};
  for (int g = 0; g < 3; ++g) {
    shown.firstItemChecked[g] = IsChecked(RadioItemOf(form, kGroups[g], 0));
    shown.secondItemChecked[g] = IsChecked(RadioItemOf(form, kGroups[g], 1));
  }
  shown.behavior = TextOf(ControlOf(form, kBehaviorLabel));
  return shown;
}

bool Matches(const TShown& shown, const TSettings& settings, const std::string& behavior) {
  for (int g = 0; g < 3; ++g) {
    const bool first = FirstChoice(settings, kGroups[g]);
    // The second item must be the opposite of the first, so a group with both items checked, or
    // neither, does not match.
    if (shown.firstItemChecked[g] != first || shown.secondItemChecked[g] == first) return false;
  }
  return shown.behavior == behavior;
}

}  // namespace

HWND ChoiceItem(HWND form, TControlIndex group, bool first) {
  return RadioItemOf(form, group, first ? 0 : 1);
}

void CheckSettingsShown(TReport& report, HWND form, const TSettings& settings,
                        std::string_view after) {
  // The text is copied into a string because the BehaviorText object is a temporary that is gone
  // after this statement.
  const std::string expected(
      velmo::BehaviorText(settings.exclusive, settings.foreground, settings.immediate).View());
  TShown shown{};
  // The result of the wait is not needed: shown keeps the last reading, and the checks below judge
  // it.
  WaitUntil([&] {
    shown = ReadShown(form);
    return Matches(shown, settings, expected);
  });
  const std::string context = " after " + std::string(after) + " (" + settings.Name() + ")";
  for (int g = 0; g < 3; ++g) {
    const bool first = FirstChoice(settings, kGroups[g]);
    const std::string group = ExpectedControls()[kGroups[g]].name;
    report.Check(shown.firstItemChecked[g] == first && shown.secondItemChecked[g] == !first,
                 group + " has item " + (first ? "0" : "1") + " checked, and only that" + context);
  }
  report.Equal(expected, shown.behavior, "behaviour text" + context);
  CheckLabelFitsText(report, ControlOf(form, kBehaviorLabel), ScreenDpi(),
                     "BehaviorLabel" + context);
  // The screen is polled on its own, since a control can hold the new text before its drawing is
  // visible.
  report.Check(
      WaitUntil([&] { return ShowsAsStaticDraws(ControlOf(form, kBehaviorLabel), expected); }),
      "behaviour text shows as a static draws it" + context);
}

}  // namespace e2e
