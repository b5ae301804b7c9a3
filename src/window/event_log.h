// The record a user can ask for with --log: every change of the data line and every message box,
// with the time since the program started, written a whole line at a time as it happens.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/text.h"
#include "window/log_writer.h"

namespace velmo {

// What the log goes to, as the user named it in "--log PATH": "the log file \"PATH\"", or for
// "-" "the log to standard output".
void AppendLogTarget(ui::TText& message, std::string_view path);

class EventLog {
 public:
  // Milliseconds on a clock that never goes back.
  using Clock = std::uint64_t (*)();
  static std::uint64_t SteadyMilliseconds();

  // The time is counted from here. Records nothing until it has a writer.
  explicit EventLog(Clock clock = &SteadyMilliseconds);
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // From now on the lines go to the writer, which must outlive the log. Once the writer has
  // stopped, no more are made: the program goes on without a log rather than losing lines here
  // and there, or the user's attention to a message at every line.
  void Start(TLogWriter& writer);

  void DataChanged(std::string_view text);
  void BoxShown(std::string_view caption, std::string_view text);

 private:
  void WriteLine();
  std::uint64_t Elapsed() const;

  Clock clock_;
  std::uint64_t start_;
  TLogWriter* writer_ = nullptr;
  ui::TText line_;  // kept between lines, so that a line allocates only when it is the longest
};

}  // namespace velmo
