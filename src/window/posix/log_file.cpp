/*
 * Writes bytes through a POSIX descriptor, either a file opened here, which the destructor closes,
 * or the borrowed standard output. A failed Open or Write keeps errno in error_. AppendError turns
 * that number into words, so it belongs after a failure.
 */
#include "window/log_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmo {

TLogFile::~TLogFile() {
  if (ownsHandle_) close(static_cast<int>(handle_));
}

bool TLogFile::Open(const char* path) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error_ = static_cast<unsigned long>(errno);
    return false;
  }
  handle_ = fd;
  ownsHandle_ = true;
  return true;
}

bool TLogFile::OpenStandardOutput() {
  handle_ = STDOUT_FILENO;
  return true;
}

bool TLogFile::Write(std::string_view bytes) {
  const int fd = static_cast<int>(handle_);
  while (!bytes.empty()) {
    // write() may take only part: if 4 of 10 bytes go, the view keeps the last 6 for the next
    // round.
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    // A standard output left non-blocking by whoever gave it: wait as a blocking one would.
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd writable{fd, POLLOUT, 0};
      if (poll(&writable, 1, -1) >= 0 || errno == EINTR) continue;
    }
    // After a failed poll this is poll's errno, not write's.
    error_ = static_cast<unsigned long>(errno);
    return false;
  }
  return true;
}

void TLogFile::AppendError(ui::TText& message) const {
  message.Append(std::strerror(static_cast<int>(error_)));
}

}  // namespace velmo
