/*
 * Queues events between Push, which numbers and appends them, and Take, which copies from the
 * front; a loss stays flagged until TakeOverflow or Clear resets it.
 */
#include "dinput/x11/event_buffer.h"

#include <algorithm>

namespace dinput::x11 {

void EventBuffer::SetCapacity(DWORD capacity) {
  capacity_ = capacity;
  Clear();
}

void EventBuffer::Push(DWORD offset, DWORD data, DWORD timeStamp) {
  // Lost events still take a number, so the sequence shows the gap.
  const DWORD sequence = ++sequence_;
  // With a capacity of 2, a third push is dropped but uses number 3, so the next event kept is 4.
  if (events_.size() >= capacity_) {
    if (capacity_ != 0) overflowed_ = true;
    return;
  }
  events_.push_back({offset, data, timeStamp, sequence, 0});
}

DWORD EventBuffer::Take(DIDEVICEOBJECTDATA* out, DWORD count, bool peek) {
  const auto taken = static_cast<DWORD>(std::min<std::size_t>(count, events_.size()));
  if (out) std::copy_n(events_.begin(), taken, out);
  if (!peek) events_.erase(events_.begin(), events_.begin() + taken);
  return taken;
}

bool EventBuffer::TakeOverflow() {
  const bool overflowed = overflowed_;
  overflowed_ = false;
  return overflowed;
}

void EventBuffer::Clear() {
  events_.clear();
  overflowed_ = false;
}

}  // namespace dinput::x11
