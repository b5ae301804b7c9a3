// Moving around the window and choosing settings with the keyboard alone.
#include <iterator>
#include <string>

#include "session.h"
#include "settings_checks.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {
namespace {

void CheckFocus(TSession& session, const TVelmo& velmo, HWND expected, const std::string& after) {
  HWND focus = nullptr;
  WaitUntil([&] { return (focus = FocusOf(velmo.ThreadId())) == expected; });
  session.report.Check(focus == expected, "after " + after + " the focus is on " +
                                              Describe(expected) + ", it is on " + Describe(focus));
}

void CheckTabOrder(TSession& session, const TVelmo& velmo) {
  HWND form = velmo.Window();
  // From where the focus starts; the group box between the data style and the Create button
  // takes no focus.
  const HWND cycle[] = {ChoiceItem(form, kCooperativeLevelGroup, true),
                        ChoiceItem(form, kDataStyleGroup, true),
                        ControlOf(form, kCreateDeviceButton), ControlOf(form, kExitButton),
                        ChoiceItem(form, kBackgroundGroup, true)};
  constexpr int n = static_cast<int>(std::size(cycle));
  CheckFocus(session, velmo, cycle[0], "start-up");
  for (int step = 1; step <= n; ++step) {
    session.input.Key("Tab");
    CheckFocus(session, velmo, cycle[step % n], std::to_string(step) + " Tab");
  }
  for (int step = 1; step <= n; ++step) {
    session.input.Key("shift+Tab");
    CheckFocus(session, velmo, cycle[n - step], std::to_string(step) + " Shift+Tab");
  }
}

struct TArrowStep {
  const char* keys;
  TControlIndex group;
  bool first;
  TSettings settings;
};

// The focus starts on Exclusive; Tab and Shift+Tab carry it to the other groups.
constexpr TArrowStep kArrowSteps[] = {
    {"Down", kCooperativeLevelGroup, false, {false, true, true}},
    {"Up", kCooperativeLevelGroup, true, {true, true, true}},
    {"Right", kCooperativeLevelGroup, false, {false, true, true}},
    {"Left", kCooperativeLevelGroup, true, {true, true, true}},
    {"Tab Down", kDataStyleGroup, false, {true, true, false}},
    {"Up", kDataStyleGroup, true, {true, true, true}},
    {"shift+Tab shift+Tab Down", kBackgroundGroup, false, {true, false, true}},
    {"Up", kBackgroundGroup, true, {true, true, true}},
};

void CheckArrowKeys(TSession& session, const TVelmo& velmo) {
  HWND form = velmo.Window();
  for (const TArrowStep& step : kArrowSteps) {
    session.input.Key(step.keys);
    const std::string after = std::string("keys ") + step.keys;
    CheckSettingsShown(session.report, form, step.settings, after);
    CheckFocus(session, velmo, ChoiceItem(form, step.group, step.first), after);
  }
}

struct TAccelerator {
  const char* keys;
  TSettings settings;
};

// Each changes one setting, so that each has a visible effect.
constexpr TAccelerator kAccelerators[] = {
    {"alt+n", {false, true, true}},   {"alt+b", {false, false, true}},
    {"alt+u", {false, false, false}}, {"alt+e", {true, false, false}},
    {"alt+f", {true, true, false}},   {"alt+i", {true, true, true}},
};

void CheckAccelerators(TSession& session, const TVelmo& velmo) {
  for (const TAccelerator& accelerator : kAccelerators) {
    session.input.Key(accelerator.keys);
    CheckSettingsShown(session.report, velmo.Window(), accelerator.settings, accelerator.keys);
  }
}

}  // namespace

void RunKeyboardArea(TSession& session) {
  TVelmo velmo(session.velmoPath, session.report);
  if (!session.report.Check(velmo.WaitUntilActive(), "the window becomes the active one")) return;
  CheckTabOrder(session, velmo);
  CheckArrowKeys(session, velmo);
  CheckAccelerators(session, velmo);
  session.input.Key("alt+x");
  const auto exitCode = velmo.WaitForExit();
  if (session.report.Check(exitCode.has_value(), "Alt+X ends the program"))
    session.report.Equal(0, *exitCode, "exit code after Alt+X");
}

}  // namespace e2e
