// What a buffered read shows of the moves, buttons and wheel of a real mouse, as the X server
// gives them.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "click_pad.h"
#include "data_line_recorder.h"
#include "data_line_text.h"
#include "device_steps.h"
#include "message_box.h"
#include "session.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"
#include "x_input.h"

namespace e2e {
namespace {

struct TSeen {
  bool wellFormed = true;
  std::vector<TBufferedEvent> events;  // of every line in turn
};

// The lines shown after the first one, which was up before the input.
TSeen EventsOf(const std::vector<std::string>& shown) {
  TSeen seen;
  for (std::size_t k = 1; k < shown.size(); ++k) {
    const auto events = ParseBufferedLine(shown[k]);
    if (!events) {
      seen.wellFormed = false;
      continue;
    }
    seen.events.insert(seen.events.end(), events->begin(), events->end());
  }
  return seen;
}

// Sends the commands one by one, then waits until the events wanted have been shown and the line
// has gone blank again: one tick with no events clears it.
void CheckEvents(TSession& session, TDataLineRecorder& recorder,
                 const std::vector<std::string>& commands, const std::string& wanted,
                 const std::function<bool(const std::vector<TBufferedEvent>&)>& matches) {
  recorder.Restart();
  std::string after;
  for (const std::string& command : commands) {
    session.input.Run("xdotool " + command);
    after += (after.empty() ? "xdotool " : ", ") + command;
  }
  std::vector<std::string> shown;
  WaitUntil([&] {
    shown = recorder.Shown();
    const TSeen seen = EventsOf(shown);
    return shown.size() > 1 && shown.back().empty() && seen.wellFormed && matches(seen.events);
  });
  const TSeen seen = EventsOf(shown);
  session.report.Check(seen.wellFormed, "every line after " + after +
                                            " is a list of events: " + recorder.Describe());
  session.report.Check(matches(seen.events),
                       after + " shows " + wanted + ": " + recorder.Describe());
  session.report.Check(shown.size() > 1 && shown.back().empty(),
                       "the line is blank again after " + after + ": " + recorder.Describe());
}

struct TMove {
  int dx;
  int dy;
};

// Small, large and of both signs. The two axes of one move may come in separate ticks: what
// counts is what all the lines add up to.
constexpr TMove kMoves[] = {{7, -3}, {-300, 40}, {0, -45}};

bool MovedBy(const std::vector<TBufferedEvent>& events, const TMove& move) {
  long long x = 0;
  long long y = 0;
  for (const TBufferedEvent& event : events) {
    if (event.element == "X")
      x += event.value;
    else if (event.element == "Y")
      y += event.value;
    else
      return false;
  }
  return x == move.dx && y == move.dy;
}

struct TButton {
  int xButton;  // the X server's number
  const char* element;
};

// Left, right, middle and the first side button.
constexpr TButton kButtons[] = {{1, "B0"}, {3, "B1"}, {2, "B2"}, {8, "B3"}};

struct TWheelNotch {
  int xButton;
  long long z;
};

constexpr TWheelNotch kNotches[] = {{4, 120}, {5, -120}};

// One event, which comes whole in one tick.
void CheckSingleEvent(TSession& session, TDataLineRecorder& recorder,
                      const std::vector<std::string>& commands, const TBufferedEvent& event) {
  const std::vector<TBufferedEvent> wanted{event};
  std::string line = event.element;
  if (event.element[0] == 'B')
    line += event.value ? "D " : "U ";
  else
    line += std::to_string(event.value) + " ";
  CheckEvents(session, recorder, commands, Quoted(line),
              [&](const std::vector<TBufferedEvent>& events) { return events == wanted; });
}

// A burst of presses and releases of the left button, some 20 times more than the 16 events a
// read holds arriving within each 83 ms tick, over a good second: every read of the burst
// overflows. Wine merges quick moves, but not button events.
constexpr int kBurstClicks = 1000;

// Beside the program's window, on the desktop.
RECT PadBesideOf(HWND form) {
  const RECT frame = ScreenRectOf(form);
  return {frame.right + 16, frame.top, frame.right + 16 + 120, frame.top + 120};
}

bool ShowsEvents(const std::string& line) {
  const auto events = ParseBufferedLine(line);
  return events && !events->empty();
}

struct TBurst {
  int events = 0;          // over all the lines shown
  bool wellFormed = true;  // every line is a list of left-button events
  bool gap = false;        // an empty line between two that show events
};

TBurst BurstOf(const std::vector<std::string>& shown) {
  TBurst burst;
  bool started = false;
  bool blank = false;
  for (std::size_t k = 1; k < shown.size(); ++k) {
    const auto events = ParseBufferedLine(shown[k]);
    if (!events) {
      burst.wellFormed = false;
      continue;
    }
    if (events->empty()) {
      blank = started;
      continue;
    }
    burst.gap |= blank;
    started = true;
    burst.events += static_cast<int>(events->size());
    for (const TBufferedEvent& event : *events) burst.wellFormed &= event.element == "B0";
  }
  return burst;
}

// The clicks go to a pad of the driver's, so that the program's queue is free for its ticks all
// through the burst (see click_pad.h); the device reads them wherever they land.
void CheckOverflowingBurst(TSession& session, HWND form, TDataLineRecorder& recorder) {
  const TClickPad pad(PadBesideOf(form));
  if (!ParkPointerAt(session, CenterOf(pad.Window()), "the driver's click pad", recorder, ""))
    return;
  const int sent = 2 * kBurstClicks;
  const std::string timing = session.unixWorkDir + "/burst-ms";
  recorder.Restart();
  // Timed on the host, from xdotool's start to its end.
  const auto burst = session.input.Start(
      "start=$(date +%s%N); xdotool click --repeat " + std::to_string(kBurstClicks) +
      " --delay 1 1; echo $(( ($(date +%s%N) - start) / 1000000 )) >" + timing);
  // A reading that overflowed shows before the burst is over; one after it would not tell.
  bool shownDuringBurst = false;
  WaitUntil([&] {
    const std::vector<std::string> shown = recorder.Shown();
    if (TXInput::Finished(burst)) return true;
    for (const std::string& line : shown) shownDuringBurst |= ShowsEvents(line);
    return false;
  });
  const bool quiet = recorder.WaitUntilBackTo("");
  const TBurst seen = BurstOf(recorder.Shown());
  int milliseconds = 0;
  std::ifstream(WindowsPathOf(timing)) >> milliseconds;
  session.report.Note(std::to_string(sent) + " button events sent in " +
                      std::to_string(milliseconds) + " ms (" +
                      std::to_string(milliseconds > 0 ? sent * 1000 / milliseconds : 0) +
                      " a second); " + std::to_string(seen.events) + " of them shown");
  const std::string of = " of a burst of " + std::to_string(sent) + " button events";
  session.report.Check(shownDuringBurst,
                       "the line shows events while the burst lasts, its reads "
                       "overflowing: " +
                           recorder.Describe());
  session.report.Check(seen.wellFormed, "every line" + of + " is a list of left-button events: " +
                                            recorder.Describe());
  session.report.Check(!seen.gap,
                       "the line stays on events all through the burst: " + recorder.Describe());
  session.report.Check(seen.events < sent, "events" + of + " were lost to overflows");
  session.report.Check(quiet, "the line is blank again after the burst: " + recorder.Describe());
}

}  // namespace

void RunPollingBufferedArea(TSession& session) {
  TVelmo velmo(session.velmoPath, session.report, NewLogPath(session.unixWorkDir));
  const HWND form = velmo.Window();
  if (!OpenByClick(session, velmo, {false, true, false})) return;
  TDataLineRecorder recorder(velmo, session.report);

  if (!ParkPointer(session, form, recorder, "")) return;
  for (const TMove& move : kMoves) {
    const std::string by = std::to_string(move.dx) + " " + std::to_string(move.dy);
    CheckEvents(session, recorder, {"mousemove_relative -- " + by}, "a move by " + by,
                [&](const std::vector<TBufferedEvent>& events) { return MovedBy(events, move); });
  }
  // The moves carried the pointer away; presses must reach no control.
  if (!ParkPointer(session, form, recorder, "")) return;
  for (const TButton& button : kButtons) {
    const std::string number = std::to_string(button.xButton);
    CheckSingleEvent(session, recorder, {"mousedown " + number}, {button.element, 1});
    CheckSingleEvent(session, recorder, {"mouseup " + number}, {button.element, 0});
  }
  for (const TWheelNotch& notch : kNotches) {
    const std::string number = std::to_string(notch.xButton);
    CheckSingleEvent(session, recorder, {"mousedown " + number, "mouseup " + number},
                     {"Z", notch.z});
  }

  CheckOverflowingBurst(session, form, recorder);

  session.input.Click(CenterOf(ControlOf(form, kExitButton)));
  CheckQuietExit(session.report, velmo, "a click on Exit with a device open");
}

}  // namespace e2e
