// Every text the data line shows, as a user watching it sees them. A reading stays up for one
// tick of 83 ms only, too short to be caught by a look now and then between two input commands.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace e2e {

class TDataLineRecorder {
 public:
  // Starts watching the label at once, from another thread of the driver's.
  explicit TDataLineRecorder(HWND dataText);
  TDataLineRecorder(const TDataLineRecorder&) = delete;
  TDataLineRecorder& operator=(const TDataLineRecorder&) = delete;
  ~TDataLineRecorder();

  // The texts shown since the last Restart, oldest first, each change once; the first is the
  // text that was up at the Restart.
  std::vector<std::string> Shown() const;
  void Restart();
  // Waits until the label shows this text, or has shown it since the last Restart.
  bool WaitFor(const std::string& text) const;
  // Waits until the label has shown something else since the last Restart and shows `rest`
  // again, as it does after a reading of the mouse at rest.
  bool WaitUntilBackTo(const std::string& rest) const;
  // The texts shown since the last Restart, quoted, for a report.
  std::string Describe() const;

 private:
  // The win32-thread-model runtime the programs are built with has no std::thread or
  // std::mutex, so the watcher is a thread of the system's own.
  static DWORD WINAPI WatchThread(void* recorder);
  void Watch();

  HWND dataText_;
  mutable CRITICAL_SECTION lock_;
  std::vector<std::string> shown_;
  std::string latest_;
  std::atomic<bool> stop_{false};
  HANDLE watcher_ = nullptr;
};

}  // namespace e2e
