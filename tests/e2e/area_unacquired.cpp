// A foreground device loses the mouse while another window is active and gets it back with the
// activation; a background device reads on regardless.
#include <algorithm>
#include <string>

#include "data_line_recorder.h"
#include "data_line_text.h"
#include "device_steps.h"
#include "message_box.h"
#include "other_window.h"
#include "session.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "wait.h"
#include "window_query.h"

namespace e2e {
namespace {

// Beside the program's window, in the same desktop.
RECT BesideOf(HWND form) {
  const RECT frame = ScreenRectOf(form);
  return {frame.right + 16, frame.top, frame.right + 16 + 240, frame.top + 200};
}

bool ShowsReading(const std::string& text, bool immediate) {
  return immediate ? ParseImmediateLine(text).has_value() : ParseBufferedLine(text).has_value();
}

// A click on the program's window goes to its bare spot: one on the behaviour box would refresh
// the window, and the data line with it.
bool Activate(TSession& session, HWND window, POINT at, const char* name) {
  session.input.Click(at);
  return session.report.Check(WaitUntil([&] { return GetForegroundWindow() == window; }),
                              std::string("a click on ") + name + " makes it the active window");
}

void CheckForegroundDevice(TSession& session, const TVelmo& velmo, const TOtherWindow& other,
                           const TSettings& settings) {
  const HWND form = velmo.Window();
  const HWND dataText = ControlOf(form, kDataText);
  const std::string with = " with a device " + settings.Name();
  if (!OpenByClick(session, velmo, settings)) return;
  WaitUntil([&] { return ShowsReading(TextOf(dataText), settings.immediate); });
  session.report.Check(ShowsReading(TextOf(dataText), settings.immediate),
                       "the active window reads the mouse" + with);

  if (!Activate(session, other.Window(), CenterOf(other.Window()), "another window")) return;
  WaitUntil([&] { return TextOf(dataText) == "Unacquired"; });
  session.report.Equal("Unacquired", TextOf(dataText), "data line while inactive" + with);

  if (!Activate(session, form, BareSpotOf(form), "the program's window")) return;
  WaitUntil([&] { return ShowsReading(TextOf(dataText), settings.immediate); });
  session.report.Check(
      ShowsReading(TextOf(dataText), settings.immediate),
      "reading resumes once active again" + with + ": " + Quoted(TextOf(dataText)));
  PressDeviceButton(session, velmo, TPress::Keyboard);
  CheckNoDevice(session.report, form, "Enter" + with);
}

void CheckBackgroundDevice(TSession& session, const TVelmo& velmo, const TOtherWindow& other) {
  const TSettings settings{false, false, true};
  const HWND form = velmo.Window();
  const HWND dataText = ControlOf(form, kDataText);
  if (!OpenByClick(session, velmo, settings)) return;
  TDataLineRecorder recorder(velmo, session.report);
  if (!Activate(session, other.Window(), CenterOf(other.Window()), "another window")) return;

  // Under Wine a background device read the pointer's way onto the other window some ticks
  // after that window had become active, or never once it had been active before; a move made
  // meanwhile showed merged into that reading. A button held until it reads pressed, then let go
  // until the mouse reads still, marks where the device has caught up with all of it.
  session.input.Run("xdotool mousedown 2");
  const bool pressed = WaitUntil([&] {
    const auto reading = ParseImmediateLine(TextOf(dataText));
    return reading && reading->buttons[2];
  });
  session.input.Run("xdotool mouseup 2");
  const std::string still = ImmediateLine({});
  const bool released = WaitUntil([&] { return TextOf(dataText) == still; });
  if (!session.report.Check(pressed && released,
                            "a background device reads a button held and let go while another "
                            "window is active: " +
                                recorder.Describe()))
    return;

  session.input.Run("xdotool mousemove_relative -- 7 -3");
  TImmediateReading moved;
  moved.x = 7;
  moved.y = -3;
  const bool read = recorder.WaitFor(ImmediateLine(moved));
  session.report.Check(read, "a background device reads a move while another window is active: " +
                                 recorder.Describe());
  const auto shown = recorder.Shown();
  session.report.Check(std::find(shown.begin(), shown.end(), "Unacquired") == shown.end(),
                       "a background device is never unacquired: " + recorder.Describe());
}

}  // namespace

void RunUnacquiredArea(TSession& session) {
  TVelmo velmo(session.velmoPath, session.report, NewLogPath(session.unixWorkDir));
  const TOtherWindow other(BesideOf(velmo.Window()));
  CheckForegroundDevice(session, velmo, other, {false, true, true});
  CheckForegroundDevice(session, velmo, other, {false, true, false});
  CheckBackgroundDevice(session, velmo, other);
  session.input.Click(CenterOf(ControlOf(velmo.Window(), kExitButton)));
  CheckQuietExit(session.report, velmo, "a click on Exit of the inactive window");
}

}  // namespace e2e
