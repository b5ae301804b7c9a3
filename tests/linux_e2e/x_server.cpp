#include "x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace linux_e2e {
namespace {

constexpr int kStartDeadlineMs = 15000;
// A window manager that runs frames a new window within milliseconds.
constexpr long long kProbeMs = 200;

// Xvfb writes the display number it took to this pipe once it accepts clients.
std::string ReadDisplayNumber(int fd, const TChildProcess& xvfb) {
  std::string number;
  const long long deadline = NowMs() + kStartDeadlineMs;
  while (number.find('\n') == std::string::npos) {
    const long long left = deadline - NowMs();
    pollfd ready{fd, POLLIN, 0};
    if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) break;
    char buffer[16];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  if (number.find('\n') == std::string::npos)
    throw std::runtime_error("Xvfb did not come up: " + xvfb.Errors());
  return ":" + number.substr(0, number.find('\n'));
}

// openbox announces itself (_NET_SUPPORTING_WM_CHECK, then its client list) before it serves
// map requests: a window mapped just then was seen left alone, unframed and unmapped. A probe
// window that it puts in a frame is the proof that it manages new windows; one left alone is
// replaced by a fresh one.
void WaitForWindowManager(const std::string& name, TChildProcess& windowManager) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) throw std::runtime_error("cannot open the private display " + name);
  const Window root = DefaultRootWindow(display);
  const long long deadline = NowMs() + kStartDeadlineMs;
  bool framed = false;
  Window probe = 0;
  long long probeDeadline = 0;
  while (!framed && NowMs() < deadline && !windowManager.Poll()) {
    if (NowMs() >= probeDeadline) {
      if (probe) XDestroyWindow(display, probe);
      probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
      XSelectInput(display, probe, StructureNotifyMask);
      XMapWindow(display, probe);
      XFlush(display);
      probeDeadline = NowMs() + kProbeMs;
    }
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      framed |= event.type == ReparentNotify && event.xreparent.window == probe;
    }
    pollfd ready{ConnectionNumber(display), POLLIN, 0};
    if (!framed) poll(&ready, 1, static_cast<int>(std::max(0LL, probeDeadline - NowMs())));
  }
  if (probe) XDestroyWindow(display, probe);
  XCloseDisplay(display);
  windowManager.ReadAvailable();
  if (!framed) throw std::runtime_error("openbox did not come up: " + windowManager.Errors());
}

}  // namespace

TXServer::TXServer(const std::string& screen) {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
  // The write end is left open across exec on purpose: Xvfb writes its display number there.
  xvfb_ = std::make_unique<TChildProcess>(
      std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(ready[1]), "-screen",
                               "0", screen + "x24", "-nolisten", "tcp", "-dpi", "96"});
  close(ready[1]);
  try {
    name_ = ReadDisplayNumber(ready[0], *xvfb_);
  } catch (...) {
    close(ready[0]);
    throw;
  }
  close(ready[0]);
  struct stat made;
  const std::string socketPath = "/tmp/.X11-unix/X" + name_.substr(1);
  if (lstat(socketPath.c_str(), &made) == 0 && S_ISSOCK(made.st_mode))
    socket_ = {socketPath, made.st_dev, made.st_ino};
  // No user configuration: the defaults (click to focus, new windows focused) are what the
  // tests rely on.
  windowManager_ = std::make_unique<TChildProcess>(
      std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"},
      std::vector<std::string>{"DISPLAY=" + name_, "XDG_CONFIG_HOME=/nonexistent"});
  WaitForWindowManager(name_, *windowManager_);
}

void TXServer::SetDensity(int dpi) const {
  Display* display = XOpenDisplay(name_.c_str());
  if (!display) throw std::runtime_error("cannot open the private display " + name_);
  const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  XCloseDisplay(display);
}

void TXServer::Kill() {
  kill(xvfb_->Pid(), SIGKILL);
  xvfb_->WaitForExit(kStartDeadlineMs);
}

TXServer::~TXServer() {
  windowManager_.reset();
  xvfb_.reset();
  // A server that was killed could not remove its socket. Another server may have taken the
  // display since: only the file this one made goes.
  struct stat left;
  if (!socket_.path.empty() && lstat(socket_.path.c_str(), &left) == 0 &&
      left.st_dev == socket_.device && left.st_ino == socket_.inode)
    unlink(socket_.path.c_str());
}

}  // namespace linux_e2e
