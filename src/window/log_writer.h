// Writes the log on a thread of its own, so that the window's thread never waits on whoever
// reads it: a line is only added to a queue of fixed size. A reader that falls further behind
// than the queue holds stops the log, as a write that fails does, with one report, made on a
// thread of its own too: on Linux it goes to standard error, which may be the same stalled
// terminal. No line is lost without that report.
#pragma once

#include <memory>
#include <string_view>

#include "window/log_output.h"
#include "window/log_thread.h"

namespace velmo {

class TLogWriter {
 public:
  // Tells the user of a problem in one line; called on a thread of the writer's.
  using Reporter = void (*)(std::string_view text);
  // How long the end of the program waits for the reader to take the lines still queued.
  static constexpr unsigned kFinishMilliseconds = 1000;

  TLogWriter() = default;
  TLogWriter(const TLogWriter&) = delete;
  TLogWriter& operator=(const TLogWriter&) = delete;
  // Finishes.
  ~TLogWriter();

  // Writes from now on to the output; `path` is what the user called it and outlives the writer.
  // False when the system gives no thread to write on.
  bool Start(std::unique_ptr<TLogOutput> output, std::string_view path, Reporter report);
  // Never waits. False once the log has stopped: the line is not written, and the reason has
  // been or is being reported.
  bool Add(std::string_view line);
  // Waits, at most kFinishMilliseconds, for the lines still queued to be written, and for the
  // report, if any, to be made. Lines still queued then are reported as lost.
  void Finish();

  struct TShared;

 private:
  TShared* shared_ = nullptr;
  log_thread::TThread* writer_ = nullptr;
};

}  // namespace velmo
