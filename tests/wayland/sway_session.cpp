#include "sway_session.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace wayland_e2e {
namespace {

using linux_e2e::NowMs;
using linux_e2e::TChildProcess;

constexpr int kStartDeadlineMs = 20000;
// Who sway runs as when the test runs as root.
constexpr char kSwayUser[] = "velmo-sway";
constexpr char kOtherAppId[] = "velmo-other";

// Held while the user is looked up and made: useradd looks for the name before it locks the
// user database, so two run at once both add it, the second with another uid in its place. A
// sway already started under the first uid then runs as a user with no name, and its Xwayland,
// which admits only the user it runs as by name, refuses every client, the window manager's
// own included. In /tmp, beside the X sockets: a root of its own has both its own /etc and /tmp.
constexpr char kUserLock[] = "/tmp/.velmo-sway-user.lock";

class TUserLock {
 public:
  TUserLock() : fd_(open(kUserLock, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
    if (fd_ < 0 || flock(fd_, LOCK_EX) != 0)
      throw std::runtime_error(std::string("cannot lock ") + kUserLock);
  }
  ~TUserLock() { close(fd_); }
  TUserLock(const TUserLock&) = delete;
  TUserLock& operator=(const TUserLock&) = delete;

 private:
  int fd_;
};

struct TUserIds {
  uid_t uid;
  gid_t gid;
};

// Makes the unprivileged user once; another test may be making it at the same moment.
TUserIds SwayUser() {
  const TUserLock lock;
  if (const passwd* user = getpwnam(kSwayUser)) return {user->pw_uid, user->pw_gid};
  TChildProcess useradd({"/usr/sbin/useradd", "--system", "--no-create-home", "--shell",
                         "/usr/sbin/nologin", kSwayUser});
  useradd.WaitForExit(kStartDeadlineMs);
  if (const passwd* user = getpwnam(kSwayUser)) return {user->pw_uid, user->pw_gid};
  throw std::runtime_error("cannot make the user " + std::string(kSwayUser) + ": " +
                           useradd.Errors());
}

// Runs to its end and gives its exit code, or -1 if it did not end in time.
int Run(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  TChildProcess process(argv, environment);
  return process.WaitForExit(kStartDeadlineMs).value_or(-1);
}

// `exec` runs once sway has started Xwayland, with DISPLAY set to the display it took: it lets
// the test's clients in (sway runs as another user when the test runs as root) and then says
// which display that is.
std::string Config(const std::string& dir, bool pointerConstraints) {
  const passwd* tester = getpwuid(geteuid());
  if (!tester) throw std::runtime_error("the test runs as a user with no name");
  return "xwayland force\n"
         "seat * pointer_constraint " +
         std::string(pointerConstraints ? "enable" : "disable") +
         "\n"
         // Focus moves by clicks only, so that a test decides where it is.
         "focus_follows_mouse no\n"
         "output HEADLESS-1 resolution " +
         std::to_string(kOutputWidth) + "x" + std::to_string(kOutputHeight) +
         " position 0 0\n"
         "exec /bin/sh -c 'xhost +si:localuser:" +
         tester->pw_name +
         " >/dev/null && "
         "echo \"$DISPLAY $WAYLAND_DISPLAY $SWAYSOCK\" >" +
         dir + "/ready.part && mv " + dir + "/ready.part " + dir + "/ready'\n";
}

}  // namespace

TSwaySession::TRuntimeDir::TRuntimeDir() {
  char dir[] = "/tmp/velmo-sway.XXXXXX";
  if (!mkdtemp(dir)) throw std::runtime_error("cannot make a runtime directory");
  path = dir;
}

TSwaySession::TRuntimeDir::~TRuntimeDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

TSwaySession::TSwaySession(bool pointerConstraints) {
  const std::string& dir = runtimeDir_.path;
  std::ofstream(dir + "/config") << Config(dir, pointerConstraints);
  std::vector<std::string> asUser;
  if (geteuid() == 0) {
    // Where every X server puts its socket, sway's Xwayland as the unprivileged user too: made
    // as a booted system makes it, in case no X server has run yet.
    if (mkdir("/tmp/.X11-unix", 01777) == 0) chmod("/tmp/.X11-unix", 01777);
    const TUserIds user = SwayUser();
    if (chown(dir.c_str(), user.uid, user.gid) != 0)
      throw std::runtime_error("cannot give the runtime directory to " + std::string(kSwayUser));
    // sway ends with the test, even when the test is killed.
    asUser = {"/usr/bin/setpriv",
              "--reuid",
              std::to_string(user.uid),
              "--regid",
              std::to_string(user.gid),
              "--clear-groups",
              "--pdeathsig",
              "TERM"};
  }
  std::vector<std::string> argv = {"/usr/bin/env",
                                   "-i",
                                   "PATH=/usr/bin:/bin",
                                   "HOME=" + dir,
                                   "XDG_RUNTIME_DIR=" + dir,
                                   "WLR_BACKENDS=headless",
                                   "WLR_LIBINPUT_NO_DEVICES=1",
                                   "WLR_RENDERER=pixman"};
  argv.insert(argv.end(), asUser.begin(), asUser.end());
  // Its log goes to a file: a pipe that nobody reads while the test runs could fill and stop it.
  argv.insert(argv.end(), {"/bin/sh", "-c",
                           "exec /usr/bin/sway -c " + dir + "/config >" + dir + "/sway.log 2>&1"});
  sway_ = std::make_unique<TChildProcess>(argv);

  const long long deadline = NowMs() + kStartDeadlineMs;
  std::string ready;
  while (ready.empty() && NowMs() < deadline && !sway_->Poll()) {
    std::getline(std::ifstream(dir + "/ready"), ready);
    if (ready.empty()) sway_->WaitForExit(20);
  }
  std::istringstream fields(ready);
  std::string wayland;
  fields >> xDisplay_ >> wayland >> swaySocket_;
  if (swaySocket_.empty()) {
    std::ostringstream log;
    log << std::ifstream(dir + "/sway.log").rdbuf();
    throw std::runtime_error("sway did not come up with Xwayland: " + log.str());
  }
  waylandSocket_ = dir + "/" + wayland;
}

// sway takes its Xwayland with it and removes its sockets and the display's lock; the runtime
// directory goes after it.
TSwaySession::~TSwaySession() = default;

std::vector<std::string> TSwaySession::ClientEnvironment() const {
  return {"WAYLAND_DISPLAY=" + waylandSocket_, "XDG_RUNTIME_DIR=" + runtimeDir_.path, "DISPLAY="};
}

int TSwaySession::SwayMessage(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {"/usr/bin/swaymsg", "-q", "-s", swaySocket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Run(argv, {});
}

TCompositorInput::TCompositorInput(const TSwaySession& session)
    : session_(session),
      pointer_(session.WaylandSocket(), kOutputWidth, kOutputHeight),
      // It sleeps without listening to the compositor, so nothing but its parent's end tells it
      // when to go, should the test be killed.
      keyboardHolder_(
          {"/usr/bin/setpriv", "--pdeathsig", "TERM", "/usr/bin/wtype", "-s", "3600000", ""},
          session.ClientEnvironment()) {}

void TCompositorInput::Button(int button, bool down) {
  if (button == 4 || button == 5) {
    if (down) pointer_.Wheel(button == 4 ? -1 : 1);
    return;
  }
  pointer_.Button(button, down);
}

void TCompositorInput::Key(const char* keysym, const char* modifier) {
  std::vector<std::string> argv = {"/usr/bin/wtype"};
  // wtype names the modifiers, not their keys.
  std::string held;
  if (modifier) {
    const std::string key = modifier;
    held = key == "Alt_L" ? "alt" : key == "Shift_L" ? "shift" : key == "Control_L" ? "ctrl" : "";
    if (held.empty()) throw std::invalid_argument("wtype holds no " + key);
  }
  if (!held.empty()) argv.insert(argv.end(), {"-M", held});
  argv.insert(argv.end(), {"-k", keysym});
  if (!held.empty()) argv.insert(argv.end(), {"-m", held});
  if (Run(argv, session_.ClientEnvironment()) != 0)
    throw std::runtime_error("wtype could not type " + std::string(keysym));
}

TWaylandWindow::TWaylandWindow(const TSwaySession& session)
    : session_(session),
      foot_({"/usr/bin/foot", std::string("--app-id=") + kOtherAppId, "sleep", "3600"},
            session.ClientEnvironment()) {
  const long long deadline = NowMs() + kStartDeadlineMs;
  while (session_.SwayMessage({std::string("[app_id=\"") + kOtherAppId + "\"] nop"}) != 0) {
    if (NowMs() > deadline || foot_.Poll()) {
      foot_.ReadAvailable();
      throw std::runtime_error("foot did not show its window: " + foot_.Errors());
    }
    foot_.WaitForExit(20);
  }
}

void TWaylandWindow::TakeFocus() const {
  if (session_.SwayMessage({std::string("[app_id=\"") + kOtherAppId + "\"] focus"}) != 0)
    throw std::runtime_error("sway did not give foot the focus");
}

bool TWaylandWindow::Focused() const {
  return session_.SwayMessage(
             {std::string("[app_id=\"") + kOtherAppId + "\" con_id=__focused__] nop"}) == 0;
}

}  // namespace wayland_e2e
