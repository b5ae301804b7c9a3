// The program under test, started by the driver so that both share one desktop.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "report.h"
#include "wait.h"

namespace e2e {

// A process the driver started, ended if it still runs when this goes, so that it cannot
// disturb the next run.
class TProcess {
 public:
  // `commandLine` names the program first. Given an `output`, the process has it as its standard
  // output, or none for a null handle; else its standard handles are the system's default.
  // Throws TAbort if the process cannot be started.
  TProcess(std::wstring commandLine, std::optional<HANDLE> output, TReport& report);
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;
  ~TProcess();

  HANDLE Handle() const { return process_.hProcess; }
  DWORD Id() const { return process_.dwProcessId; }
  // When the start that succeeded was asked for.
  LARGE_INTEGER Started() const { return started_; }
  // The exit code, or nothing if the process still runs at the deadline.
  std::optional<DWORD> WaitForExit(int deadlineMs = kDeadlineMs) const;

 private:
  PROCESS_INFORMATION process_{};
  LARGE_INTEGER started_{};
};

class TVelmo {
 public:
  // Starts the program, with --log and this path if one is given and with this standard output
  // if one is given, and returns once its main window is visible; throws TAbort if not. The time
  // that took goes to the report.
  TVelmo(const std::string& exePath, TReport& report, std::string logPath = {},
         std::optional<HANDLE> output = std::nullopt);

  HWND Window() const { return window_; }
  const std::string& LogPath() const { return logPath_; }
  // When the driver asked for the program's start, and when it saw the window.
  LARGE_INTEGER Started() const { return process_.Started(); }
  LARGE_INTEGER Visible() const { return visible_; }
  HANDLE Process() const { return process_.Handle(); }
  DWORD ProcessId() const { return process_.Id(); }
  DWORD ThreadId() const { return threadId_; }
  // Keyboard input reaches the program only while its window is the foreground one.
  bool WaitUntilActive() const;
  std::optional<DWORD> WaitForExit(int deadlineMs = kDeadlineMs) const {
    return process_.WaitForExit(deadlineMs);
  }

 private:
  std::string logPath_;
  TProcess process_;
  HWND window_ = nullptr;
  LARGE_INTEGER visible_{};
  DWORD threadId_ = 0;
};

// A path in the run's work folder, as Windows sees it, for a log of the program's that no start
// of this run has used yet.
std::string NewLogPath(std::string_view unixWorkDir);

// UTF-8 as the system's wide text.
std::wstring Wide(std::string_view text);

// On the performance counter, which the program's own clock reads too.
double MillisecondsSince(LARGE_INTEGER start);

}  // namespace e2e
