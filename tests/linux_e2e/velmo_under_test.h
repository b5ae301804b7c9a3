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

// Input that reaches the X server from elsewhere than XTest: a Wayland compositor's own
// devices, for a program under Xwayland. Positions are the X screen's; each call returns once
// the input is on its way to the X server.
class TInputSource {
 public:
  virtual ~TInputSource() = default;
  virtual void MoveTo(int x, int y) = 0;
  virtual void MoveBy(int dx, int dy) = 0;
  virtual void Button(int button, bool down) = 0;  // 4 and 5 are one wheel notch, when down
  virtual void Key(const char* keysym, const char* modifier) = 0;
};

class TVelmo {
 public:
  // Starts the program with its log on standard output and returns once its window is mapped,
  // publishes its controls and has the focus. Throws std::runtime_error if not.
  explicit TVelmo(const TXServer& server);
  // The same with other arguments and standard output; the log is read only from a pipe.
  TVelmo(const TXServer& server, const std::vector<std::string>& arguments, TStandardOutput output);
  // The same on the display named (":N"), with input from `input` (XTest when null), which
  // must outlive this.
  TVelmo(const std::string& display, TInputSource* input);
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
  // Where the X server has the pointer, in the window's own pixels.
  std::pair<int, int> PointerAt() const;
  // A point of the window's own surface between the two buttons, on no control.
  std::pair<int, int> BareSpot() const;

 private:
  TVelmo(const std::string& display, const std::vector<std::string>& arguments,
         TStandardOutput output, TInputSource* input);
  void WaitForWindow();
  void Serve();
  void FakeButton(int button, bool down);
  void ReadControls();
  std::optional<Window> FindClient(const char* name);

  TChildProcess process_;
  TInputSource* input_ = nullptr;
  Display* display_ = nullptr;
  Window window_ = 0;
  Atom controlsAtom_ = 0;
  Atom pidAtom_ = 0;
  std::string pending_;  // log output not yet ended by LF
  std::vector<TLogLine> log_;
  std::vector<TControlState> controls_;
};

}  // namespace linux_e2e
