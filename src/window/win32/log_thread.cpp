#include "window/log_thread.h"

#include <windows.h>

namespace velmo::log_thread {

// Windows XP has no condition variables: the signal is an event that resets as its waiter wakes.
struct TSync {
  CRITICAL_SECTION lock;
  HANDLE woken;
};

TSync* CreateSync() {
  const HANDLE woken = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!woken) return nullptr;
  auto* sync = new TSync;
  InitializeCriticalSection(&sync->lock);
  sync->woken = woken;
  return sync;
}

void DestroySync(TSync* sync) {
  if (!sync) return;
  DeleteCriticalSection(&sync->lock);
  CloseHandle(sync->woken);
  delete sync;
}

void Lock(TSync& sync) {
  EnterCriticalSection(&sync.lock);
}

void Unlock(TSync& sync) {
  LeaveCriticalSection(&sync.lock);
}

void Wake(TSync& sync) {
  SetEvent(sync.woken);
}

void WaitForWake(TSync& sync) {
  WaitForSingleObject(sync.woken, INFINITE);
}

namespace {

struct TStart {
  TThreadBody body;
  void* argument;
};

DWORD WINAPI RunBody(void* start) {
  const TStart taken = *static_cast<TStart*>(start);
  delete static_cast<TStart*>(start);
  taken.body(taken.argument);
  return 0;
}

}  // namespace

// The thread's handle is the TThread.
TThread* StartThread(TThreadBody body, void* argument) {
  auto* start = new TStart{body, argument};
  const HANDLE thread = CreateThread(nullptr, 0, &RunBody, start, 0, nullptr);
  if (!thread) delete start;
  return static_cast<TThread*>(thread);
}

bool JoinThread(TThread* thread, unsigned milliseconds) {
  const bool ended = WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return ended;
}

}  // namespace velmo::log_thread
