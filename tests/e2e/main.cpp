// The end-to-end driver: starts the real program, acts on it through real input and reads its
// window back through user32.
//
//   velmo_e2e AREA VELMO_EXE UNIX_WORK_DIR
//
// Prints every failed check and, last, the totals; exits 0 only if every check passed. The code
// also goes to UNIX_WORK_DIR/result, which shows the harness that the run came to its end.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "report.h"
#include "session.h"
#include "x_input.h"

namespace {

struct TArea {
  std::string_view name;
  void (*run)(e2e::TSession&);
};

constexpr TArea kAreas[] = {
    {"window", e2e::RunWindowArea},
    {"keyboard", e2e::RunKeyboardArea},
    {"close", e2e::RunCloseArea},
    {"dpi", e2e::RunDpiArea},
    {"small_screen", e2e::RunSmallScreenArea},
    {"screenshot", e2e::RunScreenshotArea},
    {"device", e2e::RunDeviceArea},
    {"no_dinput", e2e::RunNoDinputArea},
    {"polling_immediate", e2e::RunPollingImmediateArea},
    {"polling_buffered", e2e::RunPollingBufferedArea},
    {"unacquired", e2e::RunUnacquiredArea},
    {"exclusive", e2e::RunExclusiveArea},
    {"planted_dll", e2e::RunPlantedDllArea},
    {"input_table", e2e::RunInputTableArea},
    {"soak", e2e::RunSoakArea},
    {"command_line", e2e::RunCommandLineArea},
    {"stalled_log", e2e::RunStalledLogArea},
    {"forged_messages", e2e::RunForgedMessagesArea},
};

const TArea* FindArea(std::string_view name) {
  for (const TArea& area : kAreas)
    if (area.name == name) return &area;
  return nullptr;
}

int Usage() {
  std::fprintf(stderr, "usage: velmo_e2e AREA VELMO_EXE UNIX_WORK_DIR\nareas:");
  for (const TArea& area : kAreas)
    std::fprintf(stderr, " %.*s", static_cast<int>(area.name.size()), area.name.data());
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const TArea* area = FindArea(argv[1]);
  if (!area) return Usage();

  e2e::TReport report;
  e2e::TXInput input(argv[3]);
  e2e::TSession session{argv[2], argv[3], report, input};
  try {
    area->run(session);
  } catch (const e2e::TAbort& abort) {
    report.Check(false, std::string("the run stopped: ") + abort.what());
  }
  const int result = report.Finish();
  std::ofstream(e2e::WindowsPathOf(std::string(argv[3]) + "/result")) << result << "\n";
  return result;
}
