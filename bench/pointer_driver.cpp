#include "pointer_driver.h"

#include <X11/extensions/XTest.h>
#include <sys/prctl.h>
#include <time.h>

#include <stdexcept>

namespace bench {
namespace {

constexpr long long kNsPerSecond = 1'000'000'000;
// Late by more than this (the machine was busy), the schedule starts again from now rather than
// sending the missed moves in a burst.
constexpr long long kMaxLateNs = 10'000'000;

long long NowNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * kNsPerSecond + now.tv_nsec;
}

void SleepUntil(long long ns) {
  const timespec due{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
}

}  // namespace

TPointerDriver::TPointerDriver(const std::string& displayName, int perSecond)
    : display_(XOpenDisplay(displayName.c_str())) {
  if (!display_) throw std::runtime_error("the driver cannot open " + displayName);
  if (perSecond > 0) thread_ = std::thread([this, perSecond] { Run(perSecond); });
}

TPointerDriver::~TPointerDriver() {
  Stop();
  XCloseDisplay(display_);
}

long long TPointerDriver::Stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  return sent_;
}

void TPointerDriver::Run(int perSecond) {
  // The default slack of 50 us would be most of the period at 8,000 a second.
  prctl(PR_SET_TIMERSLACK, 1000UL);
  const long long period = kNsPerSecond / perSecond;
  long long due = NowNs();
  for (int direction = 1; !stopping_; direction = -direction) {
    XTestFakeRelativeMotionEvent(display_, direction, 0, CurrentTime);
    XFlush(display_);
    ++sent_;
    due += period;
    const long long now = NowNs();
    if (now - due > kMaxLateNs) due = now;
    SleepUntil(due);
  }
  XSync(display_, False);
}

}  // namespace bench
