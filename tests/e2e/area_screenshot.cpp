// A picture of the window as it starts, for the documentation.
#include <windows.h>

#include <string>

#include "screen_pixels.h"
#include "session.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {
namespace {

BOOL CALLBACK CheckPainted(HWND control, LPARAM allPainted) {
  if (IsWindowVisible(control) && !LooksPainted(CountPixels(ScreenRectOf(control))))
    *reinterpret_cast<bool*>(allPainted) = false;
  return TRUE;
}

bool EveryControlPainted(HWND form) {
  bool allPainted = LooksPainted(CountPixels(ScreenRectOf(form)));
  EnumChildWindows(form, CheckPainted, reinterpret_cast<LPARAM>(&allPainted));
  return allPainted;
}

}  // namespace

void RunScreenshotArea(TSession& session) {
  TVelmo velmo(session.velmoPath, session.report);
  HWND form = velmo.Window();
  // Out of the window, so that nothing in it shows a hover state.
  session.input.MoveTo({GetSystemMetrics(SM_CXSCREEN) - 8, GetSystemMetrics(SM_CYSCREEN) - 8});
  const bool painted =
      WaitUntil([&] { return GetForegroundWindow() == form && EveryControlPainted(form); });
  session.report.Check(painted, "the window is active and painted");
  const std::string picture = session.unixWorkDir + "/window.png";
  session.input.SaveScreen(ScreenRectOf(form), picture);
  session.report.Check(
      GetFileAttributesA(WindowsPathOf(picture).c_str()) != INVALID_FILE_ATTRIBUTES,
      "the picture was saved");
}

}  // namespace e2e
