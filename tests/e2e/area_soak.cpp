// Hundreds of Create/Release cycles through every setting DirectInput allows: what the program
// holds (memory, GDI and USER objects, windows, and under Wine the threads and files of its Linux
// process) is what it was after the first cycles.
//
// Wine tells another process neither the private bytes nor the GDI and USER objects of a
// program: it answers zeros, so under Wine the memory that counts is the Linux process's.
#include <windows.h>

#include <psapi.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "data_line_text.h"
#include "device_steps.h"
#include "message_box.h"
#include "session.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "wait.h"
#include "window_query.h"

namespace e2e {
namespace {

struct TSetting {
  TSettings settings;
  const char* keys;  // the accelerators that choose it
};

// Background exclusive access is refused, so it opens nothing.
constexpr TSetting kAllowed[] = {
    {{false, true, true}, "alt+n alt+f alt+i"},  {{false, true, false}, "alt+n alt+f alt+u"},
    {{false, false, true}, "alt+n alt+b alt+i"}, {{false, false, false}, "alt+n alt+b alt+u"},
    {{true, true, true}, "alt+e alt+f alt+i"},   {{true, true, false}, "alt+e alt+f alt+u"},
};

constexpr int kDefaultCycles = 200;
constexpr int kSettledAfter = 10;
// Heaps grow in steps and give back little; a leak of a few hundred bytes a cycle shows all the
// same over the cycles of a run.
constexpr SIZE_T kMemoryAllowance = 256 * 1024;

int Cycles() {
  const char* cycles = std::getenv("VELMO_E2E_SOAK_CYCLES");
  return cycles ? std::atoi(cycles) : kDefaultCycles;
}

struct TFigures {
  SIZE_T privateBytes = 0;
  SIZE_T workingSet = 0;
  DWORD gdiObjects = 0;
  DWORD userObjects = 0;
  int windows = 0;
  // The Linux process that runs the program under Wine.
  long hostResidentKb = 0;
  int hostThreads = 0;
  int hostFiles = 0;
};

struct TWindowCount {
  DWORD processId;
  int windows;
};

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++reinterpret_cast<TWindowCount*>(count)->windows;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
  auto& c = *reinterpret_cast<TWindowCount*>(count);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == c.processId) {
    ++c.windows;
    EnumChildWindows(window, CountChild, count);
  }
  return TRUE;
}

// NAME names the files in the work folder that keep the figures and the descriptors' list.
TFigures FiguresOf(TSession& session, const TVelmo& velmo, const std::string& name) {
  TFigures figures;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(velmo.Process(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof memory)) {
    figures.privateBytes = memory.PrivateUsage;
    figures.workingSet = memory.WorkingSetSize;
  }
  figures.gdiObjects = GetGuiResources(velmo.Process(), GR_GDIOBJECTS);
  figures.userObjects = GetGuiResources(velmo.Process(), GR_USEROBJECTS);
  TWindowCount count{GetProcessId(velmo.Process()), 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
  figures.windows = count.windows;

  const std::string out = session.unixWorkDir + "/" + name;
  session.input.Run("sh " VELMO_E2E_SCRIPTS "/wine_process_figures.sh velmo.exe " + out);
  std::ifstream(WindowsPathOf(out)) >> figures.hostResidentKb >> figures.hostThreads >>
      figures.hostFiles;
  return figures;
}

std::string Describe(const TFigures& f) {
  return "private " + std::to_string(f.privateBytes / 1024) + " KB, working set " +
         std::to_string(f.workingSet / 1024) + " KB, GDI objects " + std::to_string(f.gdiObjects) +
         ", USER objects " + std::to_string(f.userObjects) + ", windows " +
         std::to_string(f.windows) + "; Linux process: resident " +
         std::to_string(f.hostResidentKb) + " KB, threads " + std::to_string(f.hostThreads) +
         ", file descriptors " + std::to_string(f.hostFiles);
}

// Chooses the settings and creates from the keyboard, waits for the open device's line, and
// releases with Enter, as the focus is then on the button.
bool Cycle(TSession& session, const TVelmo& velmo, const TSetting& setting, int cycle) {
  const HWND form = velmo.Window();
  const HWND button = ControlOf(form, kCreateDeviceButton);
  const HWND dataText = ControlOf(form, kDataText);
  const std::string in =
      " in cycle " + std::to_string(cycle) + " (" + setting.settings.Name() + ")";
  session.input.Run("xdotool key --delay 1 " + std::string(setting.keys) + " alt+c");
  const bool open = WaitUntil([&] {
    if (TextOf(button) != "Release Device" || FocusOf(velmo.ThreadId()) != button) return false;
    const std::string line = TextOf(dataText);
    return setting.settings.immediate ? ParseImmediateLine(line).has_value() : line.empty();
  });
  if (!session.report.Check(open, "the device is open and read" + in + ", the line shows " +
                                      Quoted(TextOf(dataText))))
    return false;
  session.input.Key("Return");
  const bool released = WaitUntil(
      [&] { return TextOf(button) == "&Create Device" && TextOf(dataText) == kNoDevicePrompt; });
  return session.report.Check(released, "the device is released" + in);
}

}  // namespace

void RunSoakArea(TSession& session) {
  TVelmo velmo(session.velmoPath, session.report);
  if (!session.report.Check(velmo.WaitUntilActive(), "the window becomes the active one")) return;
  // So that the X server's keyboard focus is surely on the desktop the window is in.
  session.input.Click(BareSpotOf(velmo.Window()));
  const int cycles = Cycles();
  session.report.Note("before the first cycle: " +
                      Describe(FiguresOf(session, velmo, "figures-before")));
  TFigures settled;
  const DWORD started = GetTickCount();
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    if (!Cycle(session, velmo, kAllowed[(cycle - 1) % std::size(kAllowed)], cycle)) return;
    if (cycle == kSettledAfter) {
      settled = FiguresOf(session, velmo, "figures-settled");
      session.report.Note("after cycle " + std::to_string(cycle) + ": " + Describe(settled));
    }
  }
  const TFigures last = FiguresOf(session, velmo, "figures-last");
  session.report.Note("after cycle " + std::to_string(cycles) + ": " + Describe(last) + "; " +
                      std::to_string((GetTickCount() - started) / cycles) + " ms a cycle");

  const std::string since = " after " + std::to_string(cycles) + " cycles, against cycle " +
                            std::to_string(kSettledAfter);
  // Memory may go down, as a system trims it; it must not go up.
  session.report.Check(last.privateBytes <= settled.privateBytes + kMemoryAllowance,
                       "private bytes grew by no more than " +
                           std::to_string(kMemoryAllowance / 1024) + " KB" + since);
  session.report.Check(
      last.hostResidentKb <= settled.hostResidentKb + static_cast<long>(kMemoryAllowance / 1024),
      "resident memory of the Linux process grew by no more than " +
          std::to_string(kMemoryAllowance / 1024) + " KB" + since);
  session.report.Equal(settled.gdiObjects, last.gdiObjects, "GDI objects" + since);
  session.report.Equal(settled.userObjects, last.userObjects, "USER objects" + since);
  session.report.Equal(settled.windows, last.windows, "windows" + since);
  session.report.Equal(settled.hostThreads, last.hostThreads,
                       "threads of the Linux process" + since);
  session.report.Equal(settled.hostFiles, last.hostFiles,
                       "file descriptors of the Linux process" + since +
                           " (listed in figures-settled.fds and figures-last.fds)");

  session.input.Key("alt+x");
  CheckQuietExit(session.report, velmo, "Alt+X after the cycles");
}

}  // namespace e2e
