// A program started by a test, with its standard output and error read back through pipes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace linux_e2e {

// What the program gets as its standard output.
enum class TStandardOutput {
  Pipe,        // read back by the test
  Closed,      // no descriptor 1 at all
  ReaderGone,  // a pipe whose reading end is closed before the program starts
  Unread,      // a pipe of the smallest size the system gives, which the test reads only by hand
  // A pipe read back, as Pipe, with no descriptor 0, or 2, at all.
  PipeWithoutInput,
  PipeWithoutErrors,
};

class TChildProcess {
 public:
  // Starts argv[0] (a path) with the caller's environment plus `environment` ("NAME=value";
  // "NAME=" alone removes NAME). Throws std::runtime_error if it cannot be started.
  TChildProcess(const std::vector<std::string>& argv,
                const std::vector<std::string>& environment = {},
                TStandardOutput output = TStandardOutput::Pipe);
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;
  // One still running is killed and reaped: no test leaves a process behind.
  ~TChildProcess();

  pid_t Pid() const { return pid_; }
  int OutputFd() const { return out_; }
  // The reading end of an Unread standard output: left alone by ReadAvailable and the waits.
  int UnreadFd() const { return unread_; }
  // Reads what the pipes hold now, without blocking; false once standard output has closed.
  bool ReadAvailable();
  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_; }

  // The exit code (128 + signal for a signal), if the process has ended; does not block.
  std::optional<int> Poll();
  // Waits up to the deadline, reading the pipes meanwhile.
  std::optional<int> WaitForExit(int deadlineMs);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  int unread_ = -1;
  std::string output_;
  std::string errors_;
  std::optional<int> status_;
};

// Milliseconds of a steady clock, for deadlines.
long long NowMs();

}  // namespace linux_e2e
