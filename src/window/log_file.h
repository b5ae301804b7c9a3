// The system's file or standard output that the log is written to, opened by the path the user
// gave: UTF-8, on Windows as well.
#pragma once

#include <cstdint>

#include "window/log_output.h"

namespace velmo {

class TLogFile final : public TLogOutput {
 public:
  TLogFile() = default;
  TLogFile(const TLogFile&) = delete;
  TLogFile& operator=(const TLogFile&) = delete;
  ~TLogFile() override;

  // Creates the file, or empties one that exists. False when it cannot be opened for writing.
  bool Open(const char* path);
  // False when the program has no standard output.
  bool OpenStandardOutput();

  bool Write(std::string_view bytes) override;
  void AppendError(ui::TText& message) const override;

 private:
  // A file descriptor, or on Windows a handle; -1 for none.
  std::intptr_t handle_ = -1;
  bool ownsHandle_ = false;
  // errno, or on Windows GetLastError(), of the last failure.
  unsigned long error_ = 0;
};

}  // namespace velmo
