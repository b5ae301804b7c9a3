// What every test area works with.
#pragma once

#include <string>

#include "report.h"
#include "x_input.h"

namespace e2e {

struct TSession {
  std::string velmoPath;    // as Windows sees it
  std::string unixWorkDir;  // where the run may leave files on the host
  TReport& report;
  TXInput& input;
};

// Each area starts the program as often as it needs and leaves none running.
void RunWindowArea(TSession& session);
void RunKeyboardArea(TSession& session);
void RunCloseArea(TSession& session);
void RunDpiArea(TSession& session);
void RunSmallScreenArea(TSession& session);
void RunScreenshotArea(TSession& session);
void RunDeviceArea(TSession& session);
void RunNoDinputArea(TSession& session);
void RunPollingImmediateArea(TSession& session);
void RunPollingBufferedArea(TSession& session);
void RunUnacquiredArea(TSession& session);
void RunExclusiveArea(TSession& session);
void RunPlantedDllArea(TSession& session);
void RunInputTableArea(TSession& session);
void RunSoakArea(TSession& session);
void RunCommandLineArea(TSession& session);
void RunStalledLogArea(TSession& session);
void RunForgedMessagesArea(TSession& session);
// In the driver's own process: velmo.exe is not used.

}  // namespace e2e
