/*
 * Drives the settings and the device button through real clicks and keys, then checks the window
 * that results. CheckDeviceOpen and CheckNoDevice first wait for the whole state to appear and
 * then check its parts one by one, so a timeout ends in a report of the parts that are wrong.
 * OpenByClick chains the choice of settings, the press and the check. The parking functions bring
 * the pointer to a known place and the data line back to rest before a test makes its own moves.
 */
#include "device_steps.h"

#include <string>

#include "data_line_text.h"
#include "settings_checks.h"
#include "wait.h"
#include "window_query.h"

namespace e2e {
namespace {

constexpr TControlIndex kGroups[] = {kCooperativeLevelGroup, kBackgroundGroup, kDataStyleGroup};

bool GroupEnabled(HWND form, TControlIndex group) {
  return IsWindowEnabled(ControlOf(form, group)) && IsWindowEnabled(RadioItemOf(form, group, 0)) &&
         IsWindowEnabled(RadioItemOf(form, group, 1));
}

// Not the opposite of GroupEnabled: a group whose box is disabled while an item is still enabled
// satisfies neither, so a half-finished switch does not pass for either state.
bool GroupDisabled(HWND form, TControlIndex group) {
  return !IsWindowEnabled(ControlOf(form, group)) &&
         !IsWindowEnabled(RadioItemOf(form, group, 0)) &&
         !IsWindowEnabled(RadioItemOf(form, group, 1));
}

std::string ButtonCaption(HWND form) {
  return TextOf(ControlOf(form, kCreateDeviceButton));
}

}  // namespace

void ChooseSettings(TSession& session, HWND form, const TSettings& settings) {
  session.input.Click(CenterOf(ChoiceItem(form, kCooperativeLevelGroup, settings.exclusive)));
  session.input.Click(CenterOf(ChoiceItem(form, kBackgroundGroup, settings.foreground)));
  session.input.Click(CenterOf(ChoiceItem(form, kDataStyleGroup, settings.immediate)));
  CheckSettingsShown(session.report, form, settings, "choosing them with clicks");
}

void PressDeviceButton(TSession& session, const TVelmo& velmo, TPress press) {
  const HWND button = ControlOf(velmo.Window(), kCreateDeviceButton);
  if (press == TPress::Click) {
    session.input.Click(CenterOf(button));
    return;
  }
  // Keys go to the active window, so pressing one earlier could reach another program.
  if (!velmo.WaitUntilActive()) throw TAbort("the window never became the active one");
  // The caption at this moment picks the key, so an earlier press must have taken effect first;
  // CheckDeviceOpen and CheckNoDevice wait for that.
  const bool open = ButtonCaption(velmo.Window()) == "Release Device";
  session.input.Key(open ? "Return" : "alt+c");
}

bool CheckDeviceOpen(TReport& report, const TVelmo& velmo, std::string_view after) {
  const HWND form = velmo.Window();
  const HWND button = ControlOf(form, kCreateDeviceButton);
  const auto open = [&] {
    for (const TControlIndex group : kGroups)
      if (!GroupDisabled(form, group)) return false;
    return ButtonCaption(form) == "Release Device" && FocusOf(velmo.ThreadId()) == button;
  };
  // The result is dropped on purpose: the checks below look at each part again and name the one
  // that failed.
  WaitUntil(open);
  const std::string context = " with a device open, after " + std::string(after);
  bool ok = report.Equal("Release Device", ButtonCaption(form), "button caption" + context);
  // Combined with &= and not &&, so the remaining groups are still checked and reported after a
  // failure.
  for (const TControlIndex group : kGroups)
    ok &= report.Check(GroupDisabled(form, group), std::string(ExpectedControls()[group].name) +
                                                       " and its items are disabled" + context);
  ok &= report.Check(
      FocusOf(velmo.ThreadId()) == button,
      "the focus is on the button" + context + ", it is on " + Describe(FocusOf(velmo.ThreadId())));
  return ok;
}

bool CheckNoDevice(TReport& report, HWND form, std::string_view after) {
  const HWND dataText = ControlOf(form, kDataText);
  // The prompt is part of the wait, so a caption that has already changed back does not end it
  // while the data line still shows an old text.
  const auto closed = [&] {
    for (const TControlIndex group : kGroups)
      if (!GroupEnabled(form, group)) return false;
    return ButtonCaption(form) == "&Create Device" && TextOf(dataText) == kNoDevicePrompt;
  };
  WaitUntil(closed);
  const std::string context = " with no device, after " + std::string(after);
  bool ok = report.Equal("&Create Device", ButtonCaption(form), "button caption" + context);
  for (const TControlIndex group : kGroups)
    ok &= report.Check(GroupEnabled(form, group), std::string(ExpectedControls()[group].name) +
                                                      " and its items are enabled" + context);
  ok &= report.Equal(kNoDevicePrompt, TextOf(dataText), "data line" + context);
  return ok;
}

bool OpenByClick(TSession& session, const TVelmo& velmo, const TSettings& settings) {
  ChooseSettings(session, velmo.Window(), settings);
  PressDeviceButton(session, velmo, TPress::Click);
  return CheckDeviceOpen(session.report, velmo, "a click on Create");
}

POINT BareSpotOf(HWND form) {
  const RECT create = ScreenRectOf(ControlOf(form, kCreateDeviceButton));
  const RECT exit = ScreenRectOf(ControlOf(form, kExitButton));
  // Halfway across the gap between the two buttons, at the height of Create's middle: if Create
  // ends at x 100 and Exit starts at 180, the point is at x 140. This relies on Exit lying to the
  // right of Create with bare form in between.
  return {(create.right + exit.left) / 2, (create.top + create.bottom) / 2};
}

bool ParkPointer(TSession& session, HWND form, TDataLineRecorder& recorder,
                 const std::string& rest) {
  return ParkPointerAt(session, BareSpotOf(form), "the window's bare spot", recorder, rest);
}

bool ParkPointerAt(TSession& session, POINT at, std::string_view place, TDataLineRecorder& recorder,
                   const std::string& rest) {
  // Restarted before the move, or a reading left in the record from earlier steps could satisfy
  // the wait at once. A good run then records the rest text, the move's reading and the rest text
  // again.
  recorder.Restart();
  session.input.MoveTo(at);
  const bool read = recorder.WaitUntilBackTo(rest);
  return session.report.Check(
      read, "the pointer put on " + std::string(place) +
                " is read, then the line is at rest again: " + recorder.Describe());
}

}  // namespace e2e
