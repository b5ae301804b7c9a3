// Moving around the window and choosing settings with the keyboard alone.
#include <iterator>
#include <string>

#include "device_steps.h"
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

void Set(TSettings& settings, TControlIndex group, bool first) {
  if (group == kCooperativeLevelGroup)
    settings.exclusive = first;
  else if (group == kBackgroundGroup)
    settings.foreground = first;
  else
    settings.immediate = first;
}

struct TGroupVisit {
  const char* keys;  // from the first item of the group before
  TControlIndex group;
};

// The focus starts on Exclusive; Tab and Shift+Tab carry it to the first item of the others.
constexpr TGroupVisit kGroupVisits[] = {
    {nullptr, kCooperativeLevelGroup},
    {"Tab", kDataStyleGroup},
    {"shift+Tab shift+Tab", kBackgroundGroup},
};

struct TArrowStep {
  const char* key;
  bool toFirst;
};

// From the first item, both keys of each direction, past both ends: an arrow moves to the other
// item, selects it, and wraps around within the group.
constexpr TArrowStep kArrowSteps[] = {
    {"Up", false},   {"Down", true},  {"Down", false},  {"Up", true},
    {"Left", false}, {"Right", true}, {"Right", false}, {"Left", true},
};

void CheckArrowKeysInGroups(TSession& session, const TVelmo& velmo) {
  HWND form = velmo.Window();
  for (const TGroupVisit& visit : kGroupVisits) {
    if (visit.keys) session.input.Key(visit.keys);
    for (const TArrowStep& step : kArrowSteps) {
      session.input.Key(step.key);
      TSettings settings{true, true, true};
      Set(settings, visit.group, step.toFirst);
      const std::string after = std::string("key ") + step.key + " in " +
                                ExpectedControls()[visit.group].name + " on its " +
                                (step.toFirst ? "last" : "first") + " item";
      CheckSettingsShown(session.report, form, settings, after);
      CheckFocus(session, velmo, ChoiceItem(form, visit.group, step.toFirst), after);
    }
  }
}

constexpr const char* kArrows[] = {"Up", "Down", "Left", "Right"};

// An arrow on a push button leaves the focus where it is and changes nothing. The keys are
// handled in order, so the Tab sent with each arrow shows where the arrow left the focus, even
// before anything else would.
void CheckArrowsStayOn(TSession& session, const TVelmo& velmo, HWND button, HWND next,
                       const TSettings* settings) {
  const std::string name = Describe(button);
  for (const char* arrow : kArrows) {
    const std::string after = std::string(arrow) + " on " + name + ", then Tab";
    session.input.Key(std::string(arrow) + " Tab");
    CheckFocus(session, velmo, next, after);
    if (settings) CheckSettingsShown(session.report, velmo.Window(), *settings, after);
    session.input.Key("shift+Tab");
    CheckFocus(session, velmo, button, "Shift+Tab back to " + name);
  }
}

// The focus is on the first item of the last group visited.
void CheckArrowKeysOnButtons(TSession& session, const TVelmo& velmo) {
  HWND form = velmo.Window();
  const HWND create = ControlOf(form, kCreateDeviceButton);
  const HWND exit = ControlOf(form, kExitButton);
  const TSettings settings{true, true, true};
  session.input.Key("shift+Tab");
  CheckFocus(session, velmo, exit, "Shift+Tab from Foreground");
  CheckArrowsStayOn(session, velmo, exit, ChoiceItem(form, kBackgroundGroup, true), &settings);
  session.input.Key("shift+Tab");
  CheckFocus(session, velmo, create, "Shift+Tab from Exit");
  CheckArrowsStayOn(session, velmo, create, exit, &settings);
}

// With a device open the groups are disabled: the focus goes between the two buttons only, and
// an arrow on "Release Device" keeps it there, so that Enter releases as the hint says.
void CheckArrowKeysWithADeviceOpen(TSession& session, TVelmo& velmo) {
  HWND form = velmo.Window();
  const HWND release = ControlOf(form, kCreateDeviceButton);
  const HWND exit = ControlOf(form, kExitButton);
  PressDeviceButton(session, velmo, TPress::Keyboard);
  if (!CheckDeviceOpen(session.report, velmo, "Alt+C")) return;
  CheckArrowsStayOn(session, velmo, release, exit, nullptr);
  session.input.Key("Tab");
  CheckFocus(session, velmo, exit, "Tab from Release Device");
  CheckArrowsStayOn(session, velmo, exit, release, nullptr);
  session.input.Key("Tab");
  CheckFocus(session, velmo, release, "Tab from Exit with a device open");
  session.input.Key("Down Return");
  CheckNoDevice(session.report, form, "Down then Enter on Release Device");
  session.report.Check(!velmo.WaitForExit(0).has_value(),
                       "the program still runs after Down then Enter on Release Device");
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
  CheckArrowKeysInGroups(session, velmo);
  CheckArrowKeysOnButtons(session, velmo);
  CheckAccelerators(session, velmo);
  CheckArrowKeysWithADeviceOpen(session, velmo);
  session.input.Key("alt+x");
  const auto exitCode = velmo.WaitForExit();
  if (session.report.Check(exitCode.has_value(), "Alt+X ends the program"))
    session.report.Equal(0, *exitCode, "exit code after Alt+X");
}

}  // namespace e2e
