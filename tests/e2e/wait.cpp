#include "wait.h"

#include <windows.h>

namespace e2e {
namespace {

void ServeMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int deadlineMs) {
  const ULONGLONG deadline = GetTickCount64() + deadlineMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    // Wakes for the driver's own messages at once, and otherwise looks again shortly.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    ServeMessages();
  }
}

}  // namespace e2e
