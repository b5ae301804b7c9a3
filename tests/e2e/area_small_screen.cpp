// On a screen too small for the window at its design position, at a high density, the window is
// moved into the work area no further than it takes, and its buttons can be used.
#include <algorithm>
#include <string>

#include "layout_checks.h"
#include "session.h"
#include "settings_checks.h"
#include "text_extent.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {
namespace {

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// The design position, or the nearest place to it inside the work area along each axis.
int Expected(int design, int size, LONG areaStart, LONG areaEnd) {
  return std::max<int>(areaStart, std::min<int>(design, areaEnd - size));
}

}  // namespace

void RunSmallScreenArea(TSession& session) {
  const int dpi = ScreenDpi();
  if (!session.report.Equal(144, dpi, "screen density of this run")) return;
  TVelmo velmo(session.velmoPath, session.report);
  const HWND form = velmo.Window();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT work = monitor.rcWork;
  const RECT frame = ScreenRectOf(form);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  if (!session.report.Check(114 + height > work.bottom,
                            "the window at its design position would reach below the work area " +
                                Text(work) + " of this screen"))
    return;

  CheckFrame(session.report, form, dpi);
  session.report.Check(Inside(frame, work),
                       "the window " + Text(frame) + " lies inside the work area " + Text(work));
  session.report.Equal(Expected(192, width, work.left, work.right), frame.left,
                       "window left: the design position where it fits");
  session.report.Equal(Expected(114, height, work.top, work.bottom), frame.top,
                       "window top: moved up just far enough");
  CheckControls(session.report, form, dpi);
  for (const TControlIndex button : {kCreateDeviceButton, kExitButton})
    session.report.Check(Inside(ScreenRectOf(ControlOf(form, button)), work),
                         ExpectedControls()[button].name + std::string(" lies on the screen"));

  session.input.Click(CenterOf(ChoiceItem(form, kBackgroundGroup, false)));
  CheckSettingsShown(session.report, form, {true, false, true}, "a click on Background");
  session.input.Click(CenterOf(ControlOf(form, kExitButton)));
  const auto exitCode = velmo.WaitForExit();
  if (session.report.Check(exitCode.has_value(), "a click on Exit ends the program"))
    session.report.Equal(0, *exitCode, "exit code after a click on Exit");
}

}  // namespace e2e
