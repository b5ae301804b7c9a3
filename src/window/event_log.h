// The record a user can ask for with --log: every change of the data line and every message box,
// with the time since the program started, written and flushed as it happens.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace velmo {

class EventLog {
 public:
  // Milliseconds on a clock that never goes back.
  using Clock = std::uint64_t (*)();
  static std::uint64_t SteadyMilliseconds();

  // The time is counted from here.
  explicit EventLog(Clock clock = &SteadyMilliseconds);
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog();

  // "-" is standard output. False when the file cannot be opened for writing; the log then stays
  // closed and records nothing.
  bool Open(const char* path);

  void DataChanged(std::string_view text);
  void BoxShown(std::string_view caption, std::string_view text);

 private:
  // What the log's lines are written to: the file, then flushed once the line is whole.
  struct TFileOut {
    std::FILE* file;
    void Append(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file); }
  };
  void Flush();
  std::uint64_t Elapsed() const;

  Clock clock_;
  std::uint64_t start_;
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
};

}  // namespace velmo
