#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace linux_e2e {
namespace {

constexpr int kStopDeadlineMs = 3000;

// Drains the pipe until it would block. At end of file, or on another error, it closes the
// descriptor and sets it to -1, which later calls skip.
void ReadInto(int& fd, std::string& into) {
  if (fd < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    close(fd);
    fd = -1;
    return;
  }
}

[[noreturn]] void RunChild(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, int out, int err,
                           TStandardOutput output) {
  if (output == TStandardOutput::Closed)
    close(STDOUT_FILENO);
  else
    dup2(out, STDOUT_FILENO);
  if (output == TStandardOutput::PipeWithoutErrors)
    close(STDERR_FILENO);
  else
    dup2(err, STDERR_FILENO);
  if (output == TStandardOutput::PipeWithoutInput) close(STDIN_FILENO);
  for (const std::string& setting : environment) {
    const std::size_t equals = setting.find('=');
    const std::string name = setting.substr(0, equals);
    const std::string value = setting.substr(equals + 1);
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  const char message[] = "cannot execute the program\n";
  (void)!write(STDERR_FILENO, message, sizeof message - 1);
  _exit(127);
}

}  // namespace

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TChildProcess::TChildProcess(const std::vector<std::string>& argv,
                             const std::vector<std::string>& environment, TStandardOutput output) {
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(strerror(errno)));
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    throw std::runtime_error("pipe: " + std::string(strerror(errno)));
  }
  // A page: it fills after a few dozen lines.
  if (output == TStandardOutput::Unread && fcntl(out[0], F_SETPIPE_SZ, 4096) < 0) {
    const std::string why = strerror(errno);
    for (const int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    throw std::runtime_error("F_SETPIPE_SZ: " + why);
  }
  pid_ = fork();
  if (pid_ == 0) RunChild(argv, environment, out[1], err[1], output);
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
  if (pid_ < 0) {
    close(out_);
    close(err_);
    throw std::runtime_error("fork: " + std::string(strerror(errno)));
  }
  if (output == TStandardOutput::ReaderGone) {
    close(out_);
    out_ = -1;
  } else if (output == TStandardOutput::Unread) {
    unread_ = out_;
    out_ = -1;
  } else {
    fcntl(out_, F_SETFL, O_NONBLOCK);
  }
  fcntl(err_, F_SETFL, O_NONBLOCK);
}

TChildProcess::~TChildProcess() {
  // Asked first, so that an X server removes its lock and socket.
  if (!Poll()) {
    kill(pid_, SIGTERM);
    if (!WaitForExit(kStopDeadlineMs)) {
      kill(pid_, SIGKILL);
      int status;
      waitpid(pid_, &status, 0);
    }
  }
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
  if (unread_ >= 0) close(unread_);
}

bool TChildProcess::ReadAvailable() {
  ReadInto(out_, output_);
  ReadInto(err_, errors_);
  return out_ >= 0;
}

std::optional<int> TChildProcess::Poll() {
  if (status_) return status_;
  int status = 0;
  // A second waitpid would not find the reaped child, hence the stored status. A death by SIGKILL
  // (9) is reported as 137.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return status_;
}

std::optional<int> TChildProcess::WaitForExit(int deadlineMs) {
  const long long deadline = NowMs() + deadlineMs;
  for (;;) {
    ReadAvailable();
    if (Poll()) {
      // The child may have written between the last read and its exit; that text is still in the
      // pipe.
      ReadAvailable();
      return status_;
    }
    const long long left = deadline - NowMs();
    if (left <= 0) return std::nullopt;
    // Wakes when the program writes or closes its pipes, which it does at the latest on exit;
    // the short bound covers a child that inherited the pipes and outlives it.
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    // poll ignores negative descriptors, so a pipe already closed does not wake the loop again and
    // again.
    poll(fds, 2, static_cast<int>(std::min<long long>(left, 20)));
  }
}

}  // namespace linux_e2e
