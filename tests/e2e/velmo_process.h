// The program under test, started by the driver so that both share one desktop.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "report.h"
#include "wait.h"

namespace e2e {

class TVelmo {
 public:
  // Starts the program and returns once its main window is visible; throws TAbort if not. The
  // time that took goes to the report.
  TVelmo(const std::string& exePath, TReport& report);
  TVelmo(const TVelmo&) = delete;
  TVelmo& operator=(const TVelmo&) = delete;
  // A program still running here is ended, so that it cannot disturb the next run.
  ~TVelmo();

  HWND Window() const { return window_; }
  HANDLE Process() const { return process_.hProcess; }
  DWORD ThreadId() const { return threadId_; }
  // Keyboard input reaches the program only while its window is the foreground one.
  bool WaitUntilActive() const;
  // The exit code, or nothing if the program still runs at the deadline.
  std::optional<DWORD> WaitForExit(int deadlineMs = kDeadlineMs);

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
};

}  // namespace e2e
