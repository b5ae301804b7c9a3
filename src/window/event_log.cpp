#include "window/event_log.h"

#include <string_view>

#include "ui/application.h"

#include "window/log_line.h"

namespace velmo {

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

void AppendLogTarget(ui::TText& message, std::string_view path) {
  if (path == "-") {
    message.Append("the log to standard output"sv);
    return;
  }
  message.Append("the log file \""sv);
  message.Append(path);
  message.Append("\""sv);
}

std::uint64_t EventLog::SteadyMilliseconds() {
  return ui::TApplication::SteadyMilliseconds();
}

EventLog::EventLog(Clock clock) : clock_(clock), start_(clock()) {}

void EventLog::Start(TLogWriter& writer) {
  writer_ = &writer;
}

void EventLog::DataChanged(std::string_view text) {
  if (!writer_) return;
  line_.Assign({});
  AppendLogLine(line_, Elapsed(), text);
  WriteLine();
}

void EventLog::BoxShown(std::string_view caption, std::string_view text) {
  if (!writer_) return;
  line_.Assign({});
  AppendLogLine(line_, Elapsed(), caption, text);
  WriteLine();
}

// Whole, as it happens: the reader may be watching the file while the program runs, and a
// program that is killed loses only what its writer had not yet written.
void EventLog::WriteLine() {
  if (!writer_->Add(line_.View())) writer_ = nullptr;
}

std::uint64_t EventLog::Elapsed() const {
  const std::uint64_t now = clock_();
  return now > start_ ? now - start_ : 0;
}

}  // namespace velmo
