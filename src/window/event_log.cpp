#include "window/event_log.h"

#include <chrono>
#include <cstring>
#include <string>

#include "window/log_line.h"

namespace velmo {

std::uint64_t EventLog::SteadyMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

EventLog::EventLog(Clock clock) : clock_(clock), start_(clock()) {}

EventLog::~EventLog() {
  if (ownsFile_) std::fclose(file_);
}

bool EventLog::Open(const char* path) {
  if (std::strcmp(path, "-") == 0) {
    file_ = stdout;
    return true;
  }
  // Binary: every line ends in LF alone, on every platform.
  file_ = std::fopen(path, "wb");
  ownsFile_ = file_ != nullptr;
  return ownsFile_;
}

void EventLog::DataChanged(std::string_view text) {
  if (file_) Write(LogLine(Elapsed(), text));
}

void EventLog::BoxShown(std::string_view caption, std::string_view text) {
  if (file_) Write(LogLine(Elapsed(), caption, text));
}

// Flushed at once: the reader may be watching the file while the program runs, and a program
// that is killed loses nothing it has written.
void EventLog::Write(const std::string& line) {
  std::fputs(line.c_str(), file_);
  std::fflush(file_);
}

std::uint64_t EventLog::Elapsed() const {
  const std::uint64_t now = clock_();
  return now > start_ ? now - start_ : 0;
}

}  // namespace velmo
