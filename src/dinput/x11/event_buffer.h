// The device's event buffer: bounded, oldest first. When it is full the newest events are the
// ones lost, and the loss is reported once, by the next read.
#pragma once

#include <deque>

#include "dinput/dinput8.h"

namespace dinput::x11 {

class EventBuffer {
 public:
  // A capacity of 0 means no buffer: events are not kept at all.
  void SetCapacity(DWORD capacity);
  DWORD Capacity() const { return capacity_; }

  void Push(DWORD offset, DWORD data, DWORD timeStamp);

  // Up to `count` oldest events into `out` (which may be null to only count or discard them),
  // removed unless `peek`. Returns how many.
  DWORD Take(DIDEVICEOBJECTDATA* out, DWORD count, bool peek);

  // Whether events were lost since the previous call.
  bool TakeOverflow();

  void Clear();

 private:
  std::deque<DIDEVICEOBJECTDATA> events_;
  DWORD capacity_ = 0;
  DWORD sequence_ = 0;
  bool overflowed_ = false;
};

}  // namespace dinput::x11
