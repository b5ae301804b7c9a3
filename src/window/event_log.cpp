#include "window/event_log.h"

#include <cstring>

#include "ui/application.h"

#include "window/log_line.h"

namespace velmo {

std::uint64_t EventLog::SteadyMilliseconds() {
  return ui::TApplication::SteadyMilliseconds();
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
  if (!file_) return;
  TFileOut out{file_};
  AppendLogLine(out, Elapsed(), text);
  Flush();
}

void EventLog::BoxShown(std::string_view caption, std::string_view text) {
  if (!file_) return;
  TFileOut out{file_};
  AppendLogLine(out, Elapsed(), caption, text);
  Flush();
}

// At once: the reader may be watching the file while the program runs, and a program that is
// killed loses nothing it has written.
void EventLog::Flush() {
  std::fflush(file_);
}

std::uint64_t EventLog::Elapsed() const {
  const std::uint64_t now = clock_();
  return now > start_ ? now - start_ : 0;
}

}  // namespace velmo
