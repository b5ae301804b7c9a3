/*
 * Holds the expected layout of the window as a table and finds the real controls by dialog ID. A
 * TControlIndex, and for a radio item its place in the group too, is turned into an ID by the
 * program's own ID functions, then looked up among the form's descendants.
 */
#include "velmo_controls.h"

#include "ui/win32/control_ids.h"
#include "window_query.h"

namespace e2e {

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<TExpectedControl>& ExpectedControls() {
  // clang-format off
  static const std::vector<TExpectedControl> controls{
      {kCooperativeLevelGroup, "CooperativeLevelRadioGroup", TKind::RadioGroup, false,
       {8, 8, 113, 81}, "Cooperative Level", {"&Exclusive", "&Nonexclusive"}},
      {kDataStyleGroup, "DataStyleRadioGroup", TKind::RadioGroup, false,
       {256, 8, 97, 81}, "Data Style", {"&Immediate", "B&uffered"}},
      {kBehaviorBox, "ExpectedBehaviorGroupBox", TKind::GroupBox, false,
       {8, 96, 497, 313}, "Expected Behavior", {}},
      {kBehaviorLabel, "BehaviorLabel", TKind::Label, true,
       {8, 16, 42, 13}, nullptr, {}},
      {kDataLabel, "DataLabel", TKind::Label, false,
       {8, 416, 29, 13}, "Data :", {}},
      {kDataText, "DataText", TKind::Label, false,
       {40, 416, 91, 13}, nullptr, {}},
      {kCreateDeviceButton, "CreateDeviceButton", TKind::Button, false,
       {8, 440, 89, 25}, nullptr, {}},
      {kBevel, "Bevel1", TKind::Bevel, false,
       {40, 416, 465, 17}, "", {}},
      {kExitButton, "ExitButton", TKind::Button, false,
       {432, 440, 75, 25}, "E&xit", {}},
      {kBackgroundGroup, "BackgroundRadioGroup", TKind::RadioGroup, false,
       {128, 8, 121, 81}, "Background", {"&Foreground", "&Background"}},
      {kHelpTextLabel, "HelpTextLabel", TKind::Label, false,
       {360, 8, 69, 13}, nullptr, {}},
  };
  // clang-format on
  return controls;
}

// Aborts the run through TAbort when the ID is missing or occurs twice, so callers need no null
// check.
HWND ControlOf(HWND form, TControlIndex index) {
  return DescendantById(form, ui::win32::ControlId(index));
}

HWND RadioItemOf(HWND form, TControlIndex group, int item) {
  return DescendantById(form, ui::win32::RadioItemId(group, item));
}

// Labels a combination in a fixed order: exclusive true, foreground false and immediate true give
// "exclusive background immediate".
std::string TSettings::Name() const {
  return std::string(exclusive ? "exclusive" : "nonexclusive") + " " +
         (foreground ? "foreground" : "background") + " " + (immediate ? "immediate" : "buffered");
}

}  // namespace e2e
