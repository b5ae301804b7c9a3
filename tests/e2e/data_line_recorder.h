// Every text the data line shows, as the program's log (--log) records them: it writes each
// change of the line as it happens. A reading stays up for one tick of 83 ms only: a look at the
// label now and then between two input commands misses it, and so does a watch from a thread of
// the driver's whenever that thread is held up on a loaded machine. The log misses none.
//
// The recorder holds the log's times to the driver's own clock as it reads them: a line's time,
// in milliseconds since the program started, lies between what the driver measured since it saw
// the window and since it started the process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "report.h"
#include "velmo_process.h"

namespace e2e {

class TDataLineRecorder {
 public:
  // Reads the log of this program, which must have been started with one, from its first line.
  TDataLineRecorder(const TVelmo& velmo, TReport& report);
  TDataLineRecorder(const TDataLineRecorder&) = delete;
  TDataLineRecorder& operator=(const TDataLineRecorder&) = delete;
  ~TDataLineRecorder();

  // The texts shown since the last Restart, oldest first, each change once; the first is the
  // text that was up at the Restart.
  std::vector<std::string> Shown();
  void Restart();
  // Waits until the label shows this text, or has shown it since the last Restart.
  bool WaitFor(const std::string& text);
  // Waits until the label has shown something else since the last Restart and shows `rest`
  // again, as it does after a reading of the mouse at rest.
  bool WaitUntilBackTo(const std::string& rest);
  // The texts shown since the last Restart, quoted, for a report.
  std::string Describe();

 private:
  // Takes in the lines the log has gained since the last look.
  void ReadMore();
  void TakeLine(const std::string& line);

  const TVelmo& velmo_;
  TReport& report_;
  HWND dataText_;
  HANDLE log_;
  std::string partial_;  // a line the program has not finished writing yet
  std::vector<std::string> shown_;
  std::string latest_;
  long long lastMs_ = 0;
  // The earliest time a line read from now on may have, as the driver reckons it.
  double earliestMs_ = 0;
  bool timesWrong_ = false;
};

}  // namespace e2e
