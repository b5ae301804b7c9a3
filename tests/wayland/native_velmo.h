// The program as a native Wayland client of the test's sway, its window placed by the test and
// read back through its log (--log -): Wayland gives no other client a look at a window's
// contents, so the controls' places come from the layout table and their state from the data
// line. Input comes from the compositor's virtual pointer; a seat keyboard, when the test has
// one, is a single virtual keyboard for the whole test and types nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "program_log.h"
#include "sway_session.h"
#include "velmo_under_test.h"
#include "virtual_pointer.h"

namespace wayland_e2e {

// Where the test puts the window's top-left corner on the output, with no border or title.
inline constexpr int kNativeLeft = 300, kNativeTop = 200;

class TNativeVelmo {
 public:
  // Starts the program and returns once sway shows its window at its place. Throws
  // std::runtime_error if not.
  TNativeVelmo(const TSwaySession& session, TVirtualPointer& pointer);

  // Reads the log until the condition holds or the deadline passes.
  bool WaitUntil(const std::function<bool()>& condition, int deadlineMs = linux_e2e::kDeadlineMs);
  std::vector<std::string> DataLines() const;
  linux_e2e::TChildProcess& Process() { return process_; }
  // Whether sway gives the program's window the focus now.
  bool Focused() const;

  // The pointer the input comes from from now on, which must outlive this.
  void UsePointer(TVirtualPointer& pointer) { pointer_ = &pointer; }

  // In the window's own pixels.
  void MoveTo(int x, int y) { pointer_->MoveTo(kNativeLeft + x, kNativeTop + y); }
  void Click(int x, int y);
  // The middle of a control of the layout table.
  std::pair<int, int> ControlSpot(const char* name) const;
  // The middle of the caption side of a group's radio item, the first or the second.
  std::pair<int, int> ItemSpot(const char* group, int item) const;
  // Between the two buttons, on no control.
  std::pair<int, int> BareSpot() const;

 private:
  void Serve();

  const TSwaySession& session_;
  TVirtualPointer* pointer_;
  linux_e2e::TChildProcess process_;
  std::string criteria_;
  std::string pending_;
  std::vector<linux_e2e::TLogLine> log_;
};

}  // namespace wayland_e2e
