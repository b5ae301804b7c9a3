// A reader of the log that stops reading, as "velmo --log - | more" does when the user stops
// paging: the window goes on, the log stops with one box that says so, and the mouse is let go.
#include <windows.h>

#include <optional>
#include <string>

#include "device_steps.h"
#include "message_box.h"
#include "session.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "wait.h"
#include "window_query.h"
#include "x_input.h"

namespace e2e {
namespace {

// Long enough for the lines of the pipe and the program's queue at one a tick, with room for a
// loaded machine.
constexpr int kFillDeadlineMs = 120000;

bool CursorShown() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING);
}

struct TPipe {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  TPipe() {
    // A page: it is full after a few dozen lines.
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 4096)) throw TAbort("cannot make a pipe");
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  TPipe(const TPipe&) = delete;
  TPipe& operator=(const TPipe&) = delete;
  ~TPipe() {
    CloseHandle(readEnd);
    if (writeEnd) CloseHandle(writeEnd);
  }
};

std::string CreateCaption(HWND form) {
  return TextOf(ControlOf(form, kCreateDeviceButton));
}

}  // namespace

void RunStalledLogArea(TSession& session) {
  TReport& report = session.report;
  TPipe pipe;
  TProcess velmo(L"\"" + Wide(session.velmoPath) + L"\" --log -", pipe.writeEnd, report);
  CloseHandle(pipe.writeEnd);
  pipe.writeEnd = nullptr;
  HWND form = nullptr;
  if (!WaitUntil([&] { return (form = MainWindowOf(velmo.Id())) != nullptr; }))
    throw TAbort("the program showed no window");

  ChooseSettings(session, form, {true, true, true});
  if (!WaitUntil([&] { return GetForegroundWindow() == form; }))
    throw TAbort("the window never became the active one");
  session.input.Key("alt+c");
  if (!report.Check(WaitUntil([&] { return CreateCaption(form) == "Release Device"; }),
                    "an exclusive device opens"))
    return;
  report.Check(WaitUntil([] { return !CursorShown(); }), "the device holds the cursor");

  // Moves of changing size at about three a tick, so that the data line changes at every tick;
  // twenty to the right, then twenty to the left. Moves made by warping the pointer stop at the
  // screen's edge, which one way only reaches within seconds: Wine 10 then reads no more.
  const std::string stop = session.unixWorkDir + "/stalled-log-stop";
  const TXInput::TCommand mover = session.input.Start(
      "i=0; while [ ! -e " + stop +
      " ]; do i=$((i+1)); xdotool mousemove_relative -- $(((i/20%2*-2+1)*(i%7+1))) 0; sleep 0.03; "
      "done");
  std::optional<TMessageBoxView> box;
  WaitUntil([&] { return (box = UnownedMessageBoxOf(velmo.Id())) && !box->buttons.empty(); },
            kFillDeadlineMs);
  const HANDLE stopFile = CreateFileW(Wide(WindowsPathOf(stop)).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, 0, nullptr);
  if (stopFile != INVALID_HANDLE_VALUE) CloseHandle(stopFile);
  WaitUntil([&] { return TXInput::Finished(mover); });
  DWORD_PTR answer = 0;
  report.Check(SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) != 0,
               "the window answers while its log's reader takes nothing");
  if (!report.Check(box.has_value(), "a box tells that the log stopped")) return;
  report.Equal(
      "velmo: cannot write the log to standard output: its reader fell 16 KiB behind; the log "
      "stops here",
      box->text, "the box's text");
  // From the keyboard: the mouse may still be the device's.
  report.Check(WaitUntil([&] { return GetForegroundWindow() == box->window; }),
               "the box is the active window");
  session.input.Key("Return");
  report.Check(WaitUntil([&] { return !IsWindow(box->window); }), "the box goes with Enter");

  // The window still answers the keyboard, and lets the mouse go.
  if (GetForegroundWindow() != form) session.input.Click(BareSpotOf(form));
  if (!WaitUntil([&] { return GetForegroundWindow() == form; }))
    throw TAbort("the window never became the active one again");
  session.input.Key("Return");
  report.Check(WaitUntil([&] { return CreateCaption(form) == "&Create Device"; }),
               "Enter releases the device");
  report.Check(WaitUntil(CursorShown), "the cursor shows again after Enter");
  session.input.Key("alt+x");
  // The end waits a bounded time for the reader, which takes nothing.
  const std::optional<DWORD> code = velmo.WaitForExit();
  if (report.Check(code.has_value(), "the program ends after Alt+X"))
    report.Equal(0, *code, "exit code after Alt+X");
}

}  // namespace e2e
