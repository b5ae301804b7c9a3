// The window as it starts, and the settings chosen with the mouse.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data_line_recorder.h"
#include "data_line_text.h"
#include "device_steps.h"
#include "layout_checks.h"
#include "message_box.h"
#include "session.h"
#include "settings_checks.h"
#include "text_extent.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "wait.h"
#include "window_query.h"

namespace e2e {
namespace {

void CheckStartTexts(TReport& report, HWND form) {
  report.Equal("&Create Device", TextOf(ControlOf(form, kCreateDeviceButton)),
               "Create button caption at start-up");
  report.Equal(kNoDevicePrompt, TextOf(ControlOf(form, kDataText)), "data line at start-up");
  report.Equal("HelpTextLabel", TextOf(ControlOf(form, kHelpTextLabel)),
               "top-right label at start-up");
  CheckDataLineDrawn(report, form);
}

struct TClick {
  TControlIndex group;
  bool first;
  const char* item;
};

// One item at a time, in an order that visits all eight combinations and ends where it began.
constexpr TClick kClicks[] = {
    {kCooperativeLevelGroup, false, "Nonexclusive"}, {kDataStyleGroup, false, "Buffered"},
    {kBackgroundGroup, false, "Background"},         {kDataStyleGroup, true, "Immediate"},
    {kCooperativeLevelGroup, true, "Exclusive"},     {kDataStyleGroup, false, "Buffered"},
    {kBackgroundGroup, true, "Foreground"},          {kDataStyleGroup, true, "Immediate"},
};

void Choose(TSettings& settings, const TClick& click) {
  switch (click.group) {
    case kCooperativeLevelGroup:
      settings.exclusive = click.first;
      break;
    case kBackgroundGroup:
      settings.foreground = click.first;
      break;
    default:
      settings.immediate = click.first;
  }
}

void ClickThroughSettings(TSession& session, HWND form) {
  TSettings settings{true, true, true};
  for (const TClick& click : kClicks) {
    session.input.Click(CenterOf(ChoiceItem(form, click.group, click.first)));
    Choose(settings, click);
    CheckSettingsShown(session.report, form, settings, std::string("a click on ") + click.item);
  }
}

// The box answers the click itself and, unlike a button, leaves the focus where it was.
void ClickEmptyBehaviorBox(TSession& session, const TVelmo& velmo, HWND form) {
  const RECT box = ScreenRectOf(ControlOf(form, kBehaviorBox));
  const RECT label = ScreenRectOf(ControlOf(form, kBehaviorLabel));
  const POINT empty{box.right - 12, box.bottom - 12};
  if (!session.report.Check(!PtInRect(&label, empty), "the behaviour box has room below its text"))
    return;
  session.input.Click(empty);
  // Arrows move the selection inside the group that has the focus, the data style's after the
  // clicks above: had the box taken the focus, Down would change nothing. The key is handled
  // after the click, so once its choice shows, the click has been seen too.
  session.input.Key("Down");
  CheckSettingsShown(session.report, form, {true, true, false},
                     "a click on the empty part of the behaviour box, then Down");
  const HWND buffered = ChoiceItem(form, kDataStyleGroup, false);
  session.report.Check(FocusOf(velmo.ThreadId()) == buffered,
                       "the focus went from Immediate to " + Describe(buffered) +
                           " with Down, it is on " + Describe(FocusOf(velmo.ThreadId())));
}

// With a device open, the program takes the watch for the pointer's leave from Wine at the first
// of the device's ticks after the button has turned hot, which it does once the pointer has
// hovered on it. A wheel notch, which moves nothing, read on the data line shows such a tick.
void WaitForTickAfterHot(TSession& session, TDataLineRecorder& ticks, const std::string& what) {
  ticks.Restart();
  // Press and release apart: a quick click of the wheel was seen lost.
  session.input.Run("xdotool mousedown 4");
  session.input.Run("xdotool mouseup 4");
  // The moves onto the button may be read in the same tick.
  const bool read = WaitUntil([&] {
    for (const std::string& text : ticks.Shown())
      if (const auto reading = ParseImmediateLine(text); reading && reading->z == 120) return true;
    return false;
  });
  session.report.Check(read, "a tick reads a wheel notch over the hot Exit button, " + what + ": " +
                                 ticks.Describe());
}

// The Exit button looks hot while the pointer rests on it and no longer once the pointer has gone
// to `away`, however seldom the program has the system look for the leave. Given the device's
// `ticks`, the pointer rests on the button until the program has taken the watch for the leave
// from Wine; `whileResting` runs then.
void CheckExitHotWhileUnderPointer(TSession& session, HWND form, POINT away,
                                   const std::string& what, TDataLineRecorder* ticks = nullptr,
                                   const std::function<void()>& whileResting = {}) {
  const HWND exit = ControlOf(form, kExitButton);
  const auto hot = [&] { return (Ask(exit, BM_GETSTATE) & BST_HOT) != 0; };
  const RECT button = ScreenRectOf(exit);
  const POINT centre = CenterOf(exit);
  // Two moves onto it, as a real pointer arrives: the first may still be taken for the leave
  // of the control it came from.
  session.input.MoveTo({button.left + 2, centre.y});
  session.input.MoveTo(centre);
  if (!session.report.Check(WaitUntil(hot),
                            "the Exit button is hot with the pointer on it, " + what))
    return;
  if (ticks) WaitForTickAfterHot(session, *ticks, what);
  if (whileResting) whileResting();
  session.input.MoveTo(away);
  session.report.Check(WaitUntil([&] { return !hot(); }),
                       "the Exit button is no longer hot once the pointer has left it, " + what);
}

// With a device open the program, not the system, may be looking for the pointer's leave, and
// must hand that back when the device goes.
void CheckExitHotWithDeviceOpen(TSession& session, const TVelmo& velmo) {
  const HWND form = velmo.Window();
  const RECT window = ScreenRectOf(form);
  const POINT outside{window.right + 30, (window.top + window.bottom) / 2};
  ChooseSettings(session, form, {false, true, true});
  PressDeviceButton(session, velmo, TPress::Keyboard);
  if (!CheckDeviceOpen(session.report, velmo, "Alt+C")) return;
  TDataLineRecorder ticks(velmo, session.report);
  CheckExitHotWhileUnderPointer(session, form, outside, "off the window, the device open", &ticks);
  CheckExitHotWhileUnderPointer(session, form, outside, "off the window, the device released",
                                &ticks, [&] {
                                  PressDeviceButton(session, velmo, TPress::Keyboard);
                                  CheckNoDevice(session.report, form, "Enter");
                                });
}

// A right or a middle click on a push button leaves it be, as Windows' own buttons do: it neither
// ends the program nor opens the device.
void CheckOtherButtonsPressNothing(TSession& session, const TVelmo& velmo) {
  const HWND form = velmo.Window();
  constexpr int kOtherButtons[] = {3, 2};
  for (const TControlIndex control : {kExitButton, kCreateDeviceButton})
    for (const int button : kOtherButtons)
      session.input.Click(CenterOf(ControlOf(form, control)), button);
  // A left click after them shows once they have been handled: input is taken in order.
  session.input.Click(CenterOf(ChoiceItem(form, kCooperativeLevelGroup, true)));
  CheckSettingsShown(session.report, form, {true, true, true},
                     "right and middle clicks on Exit and Create, then a click on Exclusive");
  session.report.Check(!velmo.WaitForExit(0),
                       "the program runs after right and middle clicks on Exit");
  CheckNoDevice(session.report, form, "right and middle clicks on Create");
}

// A box's own loop runs the form's messages without the program's: a button whose leave the
// program watched when its timer stopped for the box, as it does before the refusal of background
// exclusive access, must be watched by Wine again, or it stays hot while the box is up. The
// pointer rests on Create Device from before the release on, and everything else is done from
// the keyboard.
void CheckCreateNotLeftHotByBox(TSession& session, const TVelmo& velmo) {
  const HWND form = velmo.Window();
  const HWND create = ControlOf(form, kCreateDeviceButton);
  const auto hot = [&] { return (Ask(create, BM_GETSTATE) & BST_HOT) != 0; };
  ChooseSettings(session, form, {false, true, true});
  PressDeviceButton(session, velmo, TPress::Keyboard);
  if (!CheckDeviceOpen(session.report, velmo, "Alt+C")) return;
  TDataLineRecorder ticks(velmo, session.report);
  const RECT button = ScreenRectOf(create);
  session.input.MoveTo({button.left + 2, (button.top + button.bottom) / 2});
  session.input.MoveTo(CenterOf(create));
  if (!session.report.Check(WaitUntil(hot), "the Create button is hot with the pointer on it"))
    return;
  WaitForTickAfterHot(session, ticks, "the device open");
  PressDeviceButton(session, velmo, TPress::Keyboard);
  if (!CheckNoDevice(session.report, form, "Enter")) return;
  session.input.Key("alt+e");
  session.input.Key("alt+b");
  CheckSettingsShown(session.report, form, {true, false, true}, "Alt+E, Alt+B");
  // Enter rather than Alt+C, which clicks the button as the mouse does: Wine then sends a move
  // of the pointer as the button lets the capture go, and the button asks Wine to watch again.
  session.input.Key("shift+Tab shift+Tab");
  if (!session.report.Check(WaitUntil([&] { return FocusOf(velmo.ThreadId()) == create; }),
                            "shift+Tab twice from Background puts the focus on Create"))
    return;
  session.input.Key("Return");
  const std::optional<TMessageBoxView> box = WaitForMessageBox(form);
  if (!session.report.Check(box.has_value(), "a box refuses background exclusive access")) return;
  session.input.MoveTo(CenterOf(box->buttons.front()));
  session.report.Check(
      WaitUntil([&] { return !hot() || !IsWindow(box->window); }) && IsWindow(box->window),
      "the Create button is no longer hot while the box is up, the pointer on "
      "the box's OK");
  session.report.Check(PressOk(session, *box), "the box goes with OK");
  CheckNoDevice(session.report, form, "OK on the refusal");
}

// What a pipe has brought so far, read without waiting for more.
void ReadPipe(HANDLE pipe, std::string& text) {
  DWORD available = 0;
  char buffer[4096];
  DWORD got = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
         ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
    text.append(buffer, got);
}

// A box that tells of a log gone wrong comes up in a tick of the device, whose timer runs on:
// the ticks in the box's own loop must still see the pointer leave a button whose leave the
// program watches. The log goes to a pipe, which the driver stops reading once the program has
// taken the watch.
void CheckExitNotLeftHotByLogBox(TSession& session) {
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) throw TAbort("cannot make a pipe");
  // Closed on every way out, the run's end by TAbort included.
  std::unique_ptr<void, decltype(&CloseHandle)> reader(readEnd, &CloseHandle),
      writer(writeEnd, &CloseHandle);
  SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  TVelmo velmo(session.velmoPath, session.report, "-", writeEnd);
  writer.reset();
  const HWND form = velmo.Window();
  const HWND exit = ControlOf(form, kExitButton);
  const auto hot = [&] { return (Ask(exit, BM_GETSTATE) & BST_HOT) != 0; };
  ChooseSettings(session, form, {false, true, true});
  PressDeviceButton(session, velmo, TPress::Keyboard);
  bool ready = CheckDeviceOpen(session.report, velmo, "Alt+C, the log to a pipe");
  const RECT button = ScreenRectOf(exit);
  session.input.MoveTo({button.left + 2, (button.top + button.bottom) / 2});
  session.input.MoveTo(CenterOf(exit));
  ready = ready && session.report.Check(WaitUntil(hot), "Exit is hot, the log to a pipe");
  // As WaitForTickAfterHot, from the pipe.
  session.input.Run("xdotool mousedown 4");
  session.input.Run("xdotool mouseup 4");
  std::string log;
  ready = ready && session.report.Check(WaitUntil([&] {
                                          ReadPipe(readEnd, log);
                                          return log.find("Z= 120") != std::string::npos;
                                        }),
                                        "a tick reads a wheel notch over the hot Exit button, "
                                        "the log to a pipe: " +
                                            Quoted(log));
  reader.reset();
  if (!ready) return;
  session.input.Run("xdotool mousedown 4");
  session.input.Run("xdotool mouseup 4");
  std::optional<TMessageBoxView> box;
  WaitUntil(
      [&] { return (box = UnownedMessageBoxOf(velmo.ProcessId())) && !box->buttons.empty(); });
  if (!session.report.Check(box.has_value(), "a box tells that the log cannot be written")) return;
  session.input.MoveTo(CenterOf(box->buttons.front()));
  session.report.Check(
      WaitUntil([&] { return !hot() || !IsWindow(box->window); }) && IsWindow(box->window),
      "the Exit button is no longer hot while the log's box is up, the pointer on "
      "the box's OK");
  session.report.Check(PressOk(session, *box), "the log's box goes with OK");
}

}  // namespace

void RunWindowArea(TSession& session) {
  {
    TVelmo velmo(session.velmoPath, session.report, NewLogPath(session.unixWorkDir));
    HWND form = velmo.Window();
    const int dpi = ScreenDpi();
    session.report.Equal(96, dpi, "screen density of this run");
    CheckFrame(session.report, form, dpi);
    CheckDesignPosition(session.report, form);
    CheckControls(session.report, form, dpi);
    CheckStartTexts(session.report, form);
    CheckSettingsShown(session.report, form, {true, true, true}, "start-up");
    ClickThroughSettings(session, form);
    ClickEmptyBehaviorBox(session, velmo, form);
    const RECT exit = ScreenRectOf(ControlOf(form, kExitButton));
    // Left of it, on the bare form between the two buttons.
    CheckExitHotWhileUnderPointer(session, form, {exit.left - 20, (exit.top + exit.bottom) / 2},
                                  "onto the form, no device");
    CheckExitHotWithDeviceOpen(session, velmo);
    CheckOtherButtonsPressNothing(session, velmo);
    CheckCreateNotLeftHotByBox(session, velmo);
  }
  // Alone on the desktop: a second window would lie at the same place.
  CheckExitNotLeftHotByLogBox(session);
}

}  // namespace e2e
