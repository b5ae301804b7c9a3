// An exclusive device holds the mouse: the cursor goes, moves are read, and Enter gives it back.
#include <string>

#include "data_line_recorder.h"
#include "data_line_text.h"
#include "device_steps.h"
#include "message_box.h"
#include "screen_pixels.h"
#include "session.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "wait.h"
#include "window_query.h"

namespace e2e {
namespace {

bool CursorShown() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING);
}

// Wine warps the held cursor back to the window's centre and counts the warp as movement, so only
// that a move is read can be told.
bool ShowsMovement(const std::string& text, bool immediate) {
  if (immediate) {
    const auto reading = ParseImmediateLine(text);
    return reading && (reading->x != 0 || reading->y != 0);
  }
  const auto events = ParseBufferedLine(text);
  if (!events) return false;
  for (const TBufferedEvent& event : *events)
    if ((event.element == "X" || event.element == "Y") && event.value != 0) return true;
  return false;
}

// Where Wine puts the cursor when an exclusive device takes the mouse.
POINT ClientCenterOf(HWND form) {
  RECT client{};
  GetClientRect(form, &client);
  POINT center{client.right / 2, client.bottom / 2};
  ClientToScreen(form, &center);
  return center;
}

void CheckHold(TSession& session, const TVelmo& velmo, bool immediate) {
  const HWND form = velmo.Window();
  const TSettings settings{true, true, immediate};
  ChooseSettings(session, form, settings);
  const std::string with = " with a device " + settings.Name();
  session.report.Check(CursorShown(), "the cursor shows before the device is created" + with);
  // With the cursor already where the device puts it, nothing but the move below is movement.
  session.input.MoveTo(ClientCenterOf(form));
  TDataLineRecorder recorder(velmo, session.report);
  PressDeviceButton(session, velmo, TPress::Keyboard);
  if (!CheckDeviceOpen(session.report, velmo, "Alt+C" + with)) return;
  session.report.Equal(kReleaseHint, TextOf(ControlOf(form, kHelpTextLabel)),
                       "top-right label" + with);
  session.report.Check(
      WaitUntil([&] { return ShowsAsStaticDraws(ControlOf(form, kHelpTextLabel), kReleaseHint); }),
      "the release hint shows as a static draws it" + with);
  session.report.Check(WaitUntil([&] { return !CursorShown(); }), "the cursor is hidden" + with);

  if (immediate) {
    const bool still = recorder.WaitFor(ImmediateLine({}));
    if (!session.report.Check(still, "the mouse reads still" + with + ": " + recorder.Describe()))
      return;
  }
  recorder.Restart();
  session.input.Run("xdotool mousemove_relative -- 7 -3");
  bool moved = false;
  WaitUntil([&] {
    for (const std::string& text : recorder.Shown()) moved |= ShowsMovement(text, immediate);
    return moved;
  });
  session.report.Check(moved, "a move is read" + with + ": " + recorder.Describe());

  PressDeviceButton(session, velmo, TPress::Keyboard);
  CheckNoDevice(session.report, form, "Enter" + with);
  session.report.Check(WaitUntil(CursorShown), "the cursor shows again after Enter" + with);
}

}  // namespace

void RunExclusiveArea(TSession& session) {
  TVelmo velmo(session.velmoPath, session.report, NewLogPath(session.unixWorkDir));
  CheckHold(session, velmo, true);
  CheckHold(session, velmo, false);
  session.input.Click(CenterOf(ControlOf(velmo.Window(), kExitButton)));
  CheckQuietExit(session.report, velmo, "a click on Exit after the devices were released");
}

}  // namespace e2e
