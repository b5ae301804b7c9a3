#include "native_velmo.h"

#include <poll.h>

#include <stdexcept>

#include "window/velmo_layout.h"

namespace wayland_e2e {
namespace {

using linux_e2e::NowMs;

ui::TRect Bounds(const char* name) {
  for (const ui::TControlSpec& control : velmo::VelmoLayout().Controls)
    if (control.Name == name) return control.Bounds;
  throw std::runtime_error("the layout has no control " + std::string(name));
}

}  // namespace

TNativeVelmo::TNativeVelmo(const TSwaySession& session, TVirtualPointer& pointer)
    : session_(session),
      pointer_(&pointer),
      process_({VELMO_PROGRAM, "--log", "-"}, session.ClientEnvironment()) {
  criteria_ = "[pid=" + std::to_string(process_.Pid()) + "]";
  const bool shown = WaitUntil([&] { return session_.SwayMessage({criteria_ + " nop"}) == 0; });
  if (!shown) throw std::runtime_error("sway shows no window of the program: " + process_.Errors());
  if (session_.SwayMessage({criteria_ + " border none, move absolute position " +
                            std::to_string(kNativeLeft) + " " + std::to_string(kNativeTop)}) != 0)
    throw std::runtime_error("sway did not place the program's window");
  // The first line is the prompt, drawn once the window is up.
  if (!WaitUntil([&] { return !DataLines().empty(); }))
    throw std::runtime_error("the program wrote no data line: " + process_.Errors());
}

bool TNativeVelmo::WaitUntil(const std::function<bool()>& condition, int deadlineMs) {
  const long long deadline = NowMs() + deadlineMs;
  for (;;) {
    Serve();
    if (condition()) return true;
    const long long left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd fd = {process_.OutputFd(), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long long>(left, 20)));
  }
}

void TNativeVelmo::Serve() {
  const std::size_t before = process_.Output().size();
  process_.ReadAvailable();
  pending_ += process_.Output().substr(before);
  for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
    const auto line = linux_e2e::ParseLogLine(std::string_view(pending_).substr(0, end));
    if (!line) throw std::runtime_error("not a log line: " + pending_.substr(0, end));
    log_.push_back(*line);
    pending_.erase(0, end + 1);
  }
}

std::vector<std::string> TNativeVelmo::DataLines() const {
  std::vector<std::string> lines;
  for (const linux_e2e::TLogLine& line : log_)
    if (line.kind == "data") lines.push_back(line.text);
  return lines;
}

bool TNativeVelmo::Focused() const {
  return session_.SwayMessage(
             {"[pid=" + std::to_string(process_.Pid()) + " con_id=__focused__] nop"}) == 0;
}

void TNativeVelmo::Click(int x, int y) {
  MoveTo(x, y);
  // A press sent at once after the move was seen to miss the control under the pointer; nothing
  // the test can watch tells when FLTK is ready for it.
  WaitUntil([] { return false; }, 100);
  pointer_->Button(1, true);
  pointer_->Button(1, false);
}

std::pair<int, int> TNativeVelmo::ControlSpot(const char* name) const {
  const ui::TRect box = Bounds(name);
  return {box.Left + box.Width / 2, box.Top + box.Height / 2};
}

std::pair<int, int> TNativeVelmo::ItemSpot(const char* group, int item) const {
  // As the X tests find them: the items share the group's box below its caption line.
  const ui::TRect box = Bounds(group);
  const int caption = box.Height * 14 / 81;
  const int itemHeight = (box.Height - caption) / 2;
  return {box.Left + box.Width / 4, box.Top + caption + item * itemHeight + itemHeight / 2};
}

std::pair<int, int> TNativeVelmo::BareSpot() const {
  const ui::TRect create = Bounds("CreateDeviceButton");
  const ui::TRect exit = Bounds("ExitButton");
  return {(create.Left + create.Width + exit.Left) / 2, create.Top + create.Height / 2};
}

}  // namespace wayland_e2e
