#include "window/log_thread.h"

#include <pthread.h>
#include <time.h>

namespace velmo::log_thread {

struct TSync {
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  pthread_mutex_t signalLock = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t signal = PTHREAD_COND_INITIALIZER;
  bool woken = false;
};

TSync* CreateSync() {
  return new TSync;
}

void DestroySync(TSync* sync) {
  delete sync;
}

void Lock(TSync& sync) {
  pthread_mutex_lock(&sync.lock);
}

void Unlock(TSync& sync) {
  pthread_mutex_unlock(&sync.lock);
}

void Wake(TSync& sync) {
  pthread_mutex_lock(&sync.signalLock);
  sync.woken = true;
  pthread_cond_signal(&sync.signal);
  pthread_mutex_unlock(&sync.signalLock);
}

void WaitForWake(TSync& sync) {
  pthread_mutex_lock(&sync.signalLock);
  while (!sync.woken) pthread_cond_wait(&sync.signal, &sync.signalLock);
  sync.woken = false;
  pthread_mutex_unlock(&sync.signalLock);
}

struct TThread {
  pthread_t id;
};

namespace {

struct TStart {
  TThreadBody body;
  void* argument;
};

void* RunBody(void* start) {
  const TStart taken = *static_cast<TStart*>(start);
  delete static_cast<TStart*>(start);
  taken.body(taken.argument);
  return nullptr;
}

}  // namespace

TThread* StartThread(TThreadBody body, void* argument) {
  auto* start = new TStart{body, argument};
  auto* thread = new TThread;
  if (pthread_create(&thread->id, nullptr, &RunBody, start) == 0) return thread;
  delete thread;
  delete start;
  return nullptr;
}

bool JoinThread(TThread* thread, unsigned milliseconds) {
  timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += milliseconds / 1000;
  deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000;
  if (deadline.tv_nsec >= 1000000000) {
    ++deadline.tv_sec;
    deadline.tv_nsec -= 1000000000;
  }
  const int result = pthread_clockjoin_np(thread->id, nullptr, CLOCK_MONOTONIC, &deadline);
  if (result != 0) pthread_detach(thread->id);
  delete thread;
  return result == 0;
}

}  // namespace velmo::log_thread
