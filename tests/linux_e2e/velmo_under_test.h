// The real Linux program, started on a private X server and watched from outside as any other
// client can: its log on standard output (--log -), the _VELMO_CONTROLS property of its window,
// its message boxes as top-level windows, its exit code. Input goes in through XTest, as a real
// mouse and keyboard give it.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "program_log.h"
#include "x_server.h"

namespace linux_e2e {

// Long enough for a loaded machine; a condition that holds comes true in milliseconds.
inline constexpr int kDeadlineMs = 10000;

class TVelmo {
 public:
  // Starts the program with its log on standard output and returns once its window is mapped,
  // publishes its controls and has the focus. Throws std::runtime_error if not.
  explicit TVelmo(const TXServer& server);
  TVelmo(const TVelmo&) = delete;
  TVelmo& operator=(const TVelmo&) = delete;
  ~TVelmo();

  // Serves the X connection and the log until the condition holds or the deadline passes.
  bool WaitUntil(const std::function<bool()>& condition, int deadlineMs = kDeadlineMs);

  Display* XDisplay() const { return display_; }
  Window XWindow() const { return window_; }
  const std::vector<TLogLine>& Log() const { return log_; }
  // The texts of the data lines of the log, oldest first.
  std::vector<std::string> DataLines() const;
  const std::vector<TControlState>& Controls() const { return controls_; }
  // Throws std::runtime_error for a name the program does not publish.
  const TControlState& Control(std::string_view name) const;
  // A mapped top-level window of the program captioned "Mouse", if one is up.
  std::optional<Window> MessageBox();
  std::optional<int> WaitForExit(int deadlineMs = kDeadlineMs);
  // Whether the X input focus is on the program's window.
  bool HasFocus() const;
  const TChildProcess& Process() const { return process_; }
  // Closes the test's own connection, before the server is killed: what remains is the process
  // and its pipes.
  void Disconnect();

  // Input. Window coordinates are the window's own pixels, as the property gives them.
  void MoveTo(int x, int y);
  void MoveBy(int dx, int dy);
  void Press(int button);
  void Release(int button);
  void Click(int x, int y);
  void ClickControl(std::string_view name);
  // An X keysym name ("Return", "c"), with a modifier ("Alt_L", "Shift_L") held around it.
  void Key(const char* keysym, const char* modifier = nullptr);
  // A point of the window's own surface between the two buttons, on no control.
  std::pair<int, int> BareSpot() const;

 private:
  void WaitForWindow();
  void Serve();
  void FakeButton(int button, bool down);
  void ReadControls();
  std::optional<Window> FindClient(const char* name);

  TChildProcess process_;
  Display* display_ = nullptr;
  Window window_ = 0;
  Atom controlsAtom_ = 0;
  Atom pidAtom_ = 0;
  std::string pending_;  // log output not yet ended by LF
  std::vector<TLogLine> log_;
  std::vector<TControlState> controls_;
};

}  // namespace linux_e2e
