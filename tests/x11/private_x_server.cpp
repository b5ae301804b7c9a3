#include "private_x_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace x11_test {

void PrivateXServer::SetUp() {
  int announce[2];
  ASSERT_EQ(pipe(announce), 0);
  server_ = fork();
  ASSERT_NE(server_, -1);
  if (server_ == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    close(announce[0]);
    const std::string fd = std::to_string(announce[1]);
    // -displayfd: the server picks a free display and writes its number once it accepts
    // clients. -noreset: it would reset whenever the tests' last connection closes.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0",
           "1024x768x24", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(announce[1]);
  std::string number;
  char c;
  while (read(announce[0], &c, 1) == 1 && c != '\n') number += c;
  close(announce[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

void PrivateXServer::TearDown() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
  server_ = -1;
}

}  // namespace x11_test
