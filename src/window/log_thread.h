// What each system gives the log's writer: threads besides the window's, and a lock with a
// signal to wake the one thread that waits on it. The rest of the program has the window's thread
// alone.
#pragma once

namespace velmo::log_thread {

// A lock, and a signal that wakes the one thread waiting on it or, if none is, makes its next
// wait return at once.
struct TSync;
// Null when the system has none to give.
TSync* CreateSync();
void DestroySync(TSync* sync);
void Lock(TSync& sync);
void Unlock(TSync& sync);
void Wake(TSync& sync);
// Called with the lock let go.
void WaitForWake(TSync& sync);

struct TThread;
using TThreadBody = void (*)(void* argument);
// Null when no thread could be started.
TThread* StartThread(TThreadBody body, void* argument);
// Waits up to the time for the thread to end. Either way the handle is let go: a thread still
// running then goes on alone, and ends when its body returns or with the process.
bool JoinThread(TThread* thread, unsigned milliseconds);

// How long the end of the program waits for a report of the log's to be made: on Linux a line on
// standard error, which may be the same stalled terminal as the log; on Windows a box, whose thread
// shares the input of the window's thread while it shows, so that thread must not stop reading its
// input for long: a box still up when the window has gone goes with the program.
inline constexpr unsigned kReportWaitMilliseconds = 1000;

}  // namespace velmo::log_thread
