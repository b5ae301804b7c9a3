// Waiting on a condition with a deadline, while the driver's own messages keep being served.
#pragma once

#include <functional>

namespace e2e {

// Long enough for Wine on a loaded machine; a condition that holds comes true in milliseconds.
inline constexpr int kDeadlineMs = 10000;

// True once the condition holds, false if the deadline passed first.
bool WaitUntil(const std::function<bool()>& condition, int deadlineMs = kDeadlineMs);

}  // namespace e2e
