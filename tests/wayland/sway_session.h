// A private Wayland desktop for one test: sway on its headless backend with Xwayland, run as
// an unprivileged user (sway refuses root), with a virtual pointer and keyboard of the test's
// own and a Wayland-native window beside the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "velmo_under_test.h"
#include "virtual_pointer.h"

namespace wayland_e2e {

inline constexpr int kOutputWidth = 1280, kOutputHeight = 1024;

class TSwaySession {
 public:
  // Starts sway and returns once its Xwayland admits the test's clients. Throws
  // std::runtime_error if it does not come up. Without pointer constraints sway refuses every
  // lock and confinement a client asks for.
  explicit TSwaySession(bool pointerConstraints = true);
  TSwaySession(const TSwaySession&) = delete;
  TSwaySession& operator=(const TSwaySession&) = delete;
  ~TSwaySession();

  // ":N", the display sway's Xwayland took.
  const std::string& XDisplay() const { return xDisplay_; }
  // The compositor's socket, a path.
  const std::string& WaylandSocket() const { return waylandSocket_; }
  // For a Wayland client of the test's: where the compositor is.
  std::vector<std::string> ClientEnvironment() const;
  // sway's IPC socket, a path.
  const std::string& SwaySocket() const { return swaySocket_; }
  // Runs swaymsg with these arguments; its exit code.
  int SwayMessage(const std::vector<std::string>& arguments) const;

 private:
  // Its own XDG_RUNTIME_DIR, removed with everything in it once sway has ended.
  struct TRuntimeDir {
    TRuntimeDir();
    ~TRuntimeDir();
    std::string path;
  };

  TRuntimeDir runtimeDir_;
  std::unique_ptr<linux_e2e::TChildProcess> sway_;
  std::string xDisplay_, waylandSocket_, swaySocket_;
};

// The compositor's own devices as the program's input: the virtual pointer, and keys typed
// with wtype. One wtype stays running throughout, since Xwayland loses key presses while
// virtual keyboards come and go.
class TCompositorInput : public linux_e2e::TInputSource {
 public:
  explicit TCompositorInput(const TSwaySession& session);
  void MoveTo(int x, int y) override { pointer_.MoveTo(x, y); }
  void MoveBy(int dx, int dy) override { pointer_.MoveBy(dx, dy); }
  void Button(int button, bool down) override;
  void Key(const char* keysym, const char* modifier) override;
  TVirtualPointer& Pointer() { return pointer_; }

 private:
  const TSwaySession& session_;
  TVirtualPointer pointer_;
  linux_e2e::TChildProcess keyboardHolder_;
};

// foot, a Wayland-native window. Started before the program, it takes the whole output, tiled,
// and the program's fixed-size window floats above it: every point off the program's window
// is on this one.
class TWaylandWindow {
 public:
  // Returns once sway shows it. Throws std::runtime_error if it does not.
  explicit TWaylandWindow(const TSwaySession& session);
  // Gives it the focus as a key binding of sway's would: the pointer stays where it is.
  void TakeFocus() const;
  // Whether sway gives it the keyboard focus now.
  bool Focused() const;

 private:
  const TSwaySession& session_;
  linux_e2e::TChildProcess foot_;
};

}  // namespace wayland_e2e
