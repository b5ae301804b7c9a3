#include "window/program_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace velmo {

TStandardStreams PrepareStandardStreams() {
  TStandardStreams streams;
  // In order: open() takes the lowest free descriptor, which is then the closed one.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) streams.output = false;
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null != fd) {
      if (null >= 0) close(null);
      streams.ready = false;
      return streams;
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  return streams;
}

}  // namespace velmo

int main(int argc, char** argv) {
  return velmo::RunProgram(
      {argv + (argc > 0 ? 1 : 0), argc > 0 ? static_cast<std::size_t>(argc - 1) : 0});
}
