// What an immediate read shows of the moves, buttons and wheel of a real mouse, as the X server
// gives them.
#include <string>
#include <vector>

#include "data_line_recorder.h"
#include "data_line_text.h"
#include "device_steps.h"
#include "message_box.h"
#include "screen_pixels.h"
#include "session.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {
namespace {

struct TMove {
  int dx;
  int dy;
};

// Small, large and of both signs, to show the zero fill on either side of the sign.
constexpr TMove kMoves[] = {{7, -3}, {-12, 25}, {150, -100}, {-1, 0}};

struct TButton {
  int xButton;  // the X server's number
  int index;    // the button's place in the reading
};

// Left, right, middle and the first side button.
constexpr TButton kButtons[] = {{1, 0}, {3, 1}, {2, 2}, {8, 3}};

struct TWheelNotch {
  int xButton;
  int z;
};

constexpr TWheelNotch kNotches[] = {{4, 120}, {5, -120}};

const std::string& StillLine() {
  static const std::string line = ImmediateLine({});
  return line;
}

// A reading lasts one tick: it is caught in the record, and must give way to the still line.
// The commands go one by one: a press and a release sent together were seen lost.
void CheckTransient(TSession& session, TDataLineRecorder& recorder,
                    const std::vector<std::string>& commands, const TImmediateReading& expected) {
  recorder.Restart();
  std::string after;
  for (const std::string& command : commands) {
    session.input.Run("xdotool " + command);
    after += (after.empty() ? "xdotool " : ", ") + command;
  }
  const std::string line = ImmediateLine(expected);
  const bool shown = recorder.WaitFor(line);
  if (!session.report.Check(shown, after + " shows " + Quoted(line) + ": " + recorder.Describe()))
    return;
  WaitUntil([&] { return recorder.Shown().back() == StillLine(); });
  const std::vector<std::string> texts = recorder.Shown();
  session.report.Equal(StillLine(), texts.back(), "the line after the reading of " + after);
  bool onlyThese = true;
  for (const std::string& text : texts) onlyThese &= text == line || text == StillLine();
  session.report.Check(onlyThese,
                       "nothing else shows around " + after + ": " + recorder.Describe());
}

void CheckButtons(TSession& session, HWND form) {
  const HWND dataText = ControlOf(form, kDataText);
  for (const TButton& button : kButtons) {
    TImmediateReading held;
    held.buttons[button.index] = true;
    const std::string line = ImmediateLine(held);
    const std::string number = std::to_string(button.xButton);
    session.input.Run("xdotool mousedown " + number);
    const bool shown = WaitUntil([&] { return TextOf(dataText) == line; });
    session.report.Equal(line, TextOf(dataText), "while X button " + number + " is held");
    session.report.Check(WaitUntil([&] { return ShowsAsStaticDraws(dataText, line); }),
                         "the line held by X button " + number + " shows as a static draws it");
    session.input.Run("xdotool mouseup " + number);
    if (shown) WaitUntil([&] { return TextOf(dataText) == StillLine(); });
    session.report.Equal(StillLine(), TextOf(dataText), "after X button " + number + " is let go");
  }
}

}  // namespace

void RunPollingImmediateArea(TSession& session) {
  TVelmo velmo(session.velmoPath, session.report, NewLogPath(session.unixWorkDir));
  const HWND form = velmo.Window();
  if (!OpenByClick(session, velmo, {false, true, true})) return;
  TDataLineRecorder recorder(velmo, session.report);
  const bool still = recorder.WaitFor(StillLine());
  if (!session.report.Check(still, "a still mouse reads all zeros: " + recorder.Describe())) return;
  session.report.Check(
      WaitUntil([&] { return ShowsAsStaticDraws(ControlOf(form, kDataText), StillLine()); }),
      "the still line shows as a static draws it");
  if (!ParkPointer(session, form, recorder, StillLine())) return;

  for (const TMove& move : kMoves) {
    TImmediateReading moved;
    moved.x = move.dx;
    moved.y = move.dy;
    CheckTransient(
        session, recorder,
        {"mousemove_relative -- " + std::to_string(move.dx) + " " + std::to_string(move.dy)},
        moved);
  }
  // The moves carried the pointer away; presses must reach no control.
  if (!ParkPointer(session, form, recorder, StillLine())) return;
  CheckButtons(session, form);
  for (const TWheelNotch& notch : kNotches) {
    TImmediateReading turned;
    turned.z = notch.z;
    const std::string number = std::to_string(notch.xButton);
    CheckTransient(session, recorder, {"mousedown " + number, "mouseup " + number}, turned);
  }

  session.input.Click(CenterOf(ControlOf(form, kExitButton)));
  CheckQuietExit(session.report, velmo, "a click on Exit with a device open");
}

}  // namespace e2e
