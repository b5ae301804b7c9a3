// The shared table of injected input and the data lines it must produce, against Wine's real
// DirectInput. The Linux end-to-end test holds our X11 source to the same table.
#include <cstdlib>
#include <string>
#include <vector>

#include "data_line_recorder.h"
#include "data_line_text.h"
#include "device_steps.h"
#include "input_table.h"
#include "message_box.h"
#include "session.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {
namespace {

using input_table::TCase;
using input_table::TInput;
using input_table::TStyle;

// Press and release go as two commands: a quick click was seen lost.
std::vector<std::string> CommandsOf(const TInput& input) {
  const std::string button = std::to_string(input.button);
  switch (input.kind) {
    case TInput::TKind::Move:
      // The "--" keeps a negative distance from being taken for an option: dx -5 and dy 3 give
      // "mousemove_relative -- -5 3".
      return {"mousemove_relative -- " + std::to_string(input.dx) + " " + std::to_string(input.dy)};
    case TInput::TKind::Press:
      return {"mousedown " + button};
    case TInput::TKind::Release:
      return {"mouseup " + button};
    case TInput::TKind::Click:
      return {"mousedown " + button, "mouseup " + button};
  }
  // Reached only by a kind the switch does not name; RunCase then sends nothing for that input.
  return {};
}

// Wine reads an absolute move of the pointer as motion: a pointer already there needs none.
bool ParkIfMoved(TSession& session, HWND form, TDataLineRecorder& recorder,
                 const std::string& rest) {
  const POINT spot = BareSpotOf(form);
  POINT at{};
  // If the position cannot be read, the pointer is parked anyway.
  if (GetCursorPos(&at) && at.x == spot.x && at.y == spot.y) return true;
  return ParkPointer(session, form, recorder, rest);
}

void RunCase(TSession& session, TDataLineRecorder& recorder, const TCase& c) {
  // Lines left by the case before must not count towards this one.
  recorder.Restart();
  for (const TInput& input : c.inputs)
    for (const std::string& command : CommandsOf(input)) session.input.Run("xdotool " + command);
  input_table::TMatch match = input_table::TMatch::Pending;
  WaitUntil([&] {
    std::vector<std::string> shown = recorder.Shown();
    // The first entry is the text that stood when the recorder restarted, not an answer to the
    // input.
    shown.erase(shown.begin());
    match = input_table::MatchLines(c.lines, shown);
    // A mismatch ends the wait as well as a match does. If the time runs out, match is still
    // Pending and the check below fails.
    return match != input_table::TMatch::Pending;
  });
  session.report.Check(
      match == input_table::TMatch::Matched,
      "table line " + std::to_string(c.lineNumber) + " (" + c.source + "): " + recorder.Describe());
}

void RunStyle(TSession& session, const std::vector<TCase>& cases, TStyle style) {
  const bool immediate = style == TStyle::Immediate;
  TVelmo velmo(session.velmoPath, session.report, NewLogPath(session.unixWorkDir));
  const HWND form = velmo.Window();
  if (!OpenByClick(session, velmo, {false, true, immediate})) return;
  TDataLineRecorder recorder(velmo, session.report);
  const std::string rest = immediate ? ImmediateLine({}) : "";
  if (immediate && !session.report.Check(recorder.WaitFor(rest),
                                         "a still mouse reads all zeros: " + recorder.Describe()))
    return;

  std::vector<int> held;
  for (const TCase& c : cases) {
    if (held.empty() && !ParkIfMoved(session, form, recorder, rest)) return;
    RunCase(session, recorder, c);
    input_table::TrackHeldButtons(c, held);
  }
  session.input.Click(CenterOf(ControlOf(form, kExitButton)));
  CheckQuietExit(session.report, velmo, "a click on Exit with a device open");
}

}  // namespace

void RunInputTableArea(TSession& session) {
  const char* path = std::getenv("VELMO_E2E_TABLE");
  // Without the variable there is nothing to run, so this throws instead of recording a failed
  // check.
  if (!path) throw TAbort("VELMO_E2E_TABLE does not name the table of input");
  const input_table::TTable table = input_table::ReadTable(WindowsPathOf(path));
  if (!session.report.Check(table.error.empty(), "the table of input is read: " + table.error))
    return;
  for (const TStyle style : {TStyle::Immediate, TStyle::Buffered}) {
    const std::vector<TCase> cases = input_table::CasesOf(table, style);
    // A style without cases fails this check, but the other style still runs.
    if (session.report.Check(!cases.empty(), "the table has cases of each data style"))
      RunStyle(session, cases, style);
  }
}

}  // namespace e2e
