// The Linux program's CPU against the mouse's rate as a native Wayland client, on a private
// headless sway: velmo with a device open (nonexclusive, foreground, immediate; and exclusive,
// whose lock keeps the compositor's pointer motion away from FLTK), the plain Wayland reader
// that drains its relative pointer every 83 ms (velmo_wayland_reader, the device's floor) and the
// bare FLTK window of the same controls, each alone on the output at the same place, the
// compositor's virtual pointer moving over it at a steady rate. CPU is the time on a CPU of all
// the process's threads over a fixed span, as % of one core; each round runs every rate and
// program once, in turn and in reversed order from round to round, and the table gives the
// median of the rounds with their spread.
//
//   velmo_wayland_rate_sweep [ROUNDS [SECONDS]]     (default 3 rounds of 10 s spans)
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "child_process.h"
#include "native_velmo.h"
#include "sway_session.h"
#include "virtual_pointer.h"

namespace {

using linux_e2e::NowMs;
using wayland_e2e::kNativeLeft;
using wayland_e2e::kNativeTop;

constexpr int kRates[] = {0, 1000, 4000, 8000};
// Long enough for a program to draw and to settle into its timer's pace.
constexpr int kSettleMs = 500;
// Between the two buttons of velmo's layout, at the output's scale of 1.
constexpr int kBareSpotX = 264, kBareSpotY = 452;
constexpr long long kNsPerSecond = 1000000000;
constexpr long long kMaxLateNs = 10000000;

enum TSubject { kVelmo, kVelmoLocked, kReader, kBare, kSubjects };
constexpr const char* kSubjectNames[kSubjects] = {"velmo", "velmo exclusive", "Wayland reader",
                                                  "bare FLTK"};

struct TSample {
  double cpuPercent;
  double movesPerSecond;
};

long long NowNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * kNsPerSecond + now.tv_nsec;
}

// Moves of one pixel, right and back, from a virtual pointer of its own on a thread of its own.
class TWaylandDriver {
 public:
  TWaylandDriver(const wayland_e2e::TSwaySession& session, int perSecond)
      : pointer_(session.WaylandSocket(), wayland_e2e::kOutputWidth, wayland_e2e::kOutputHeight) {
    if (perSecond > 0) thread_ = std::thread([this, perSecond] { Run(perSecond); });
  }
  ~TWaylandDriver() { Stop(); }
  long long Stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    return sent_;
  }

 private:
  void Run(int perSecond) {
    prctl(PR_SET_TIMERSLACK, 1000UL);
    const long long period = kNsPerSecond / perSecond;
    long long due = NowNs();
    for (int direction = 1; !stopping_; direction = -direction) {
      pointer_.MoveBy(direction, 0);
      ++sent_;
      due += period;
      const long long now = NowNs();
      if (now - due > kMaxLateNs) due = now;
      const timespec at = {static_cast<time_t>(due / kNsPerSecond),
                           static_cast<long>(due % kNsPerSecond)};
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    }
  }

  wayland_e2e::TVirtualPointer pointer_;
  std::atomic<bool> stopping_{false};
  long long sent_ = 0;
  std::thread thread_;
};

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TSample MeasureSpan(const wayland_e2e::TSwaySession& session, pid_t pid, int rate, int spanMs,
                    const std::function<void(int)>& wait) {
  wait(kSettleMs);
  TWaylandDriver driver(session, rate);
  wait(kSettleMs);
  const long long cpu0 = bench::CpuNs(pid);
  const auto start = std::chrono::steady_clock::now();
  wait(spanMs);
  const long long cpu1 = bench::CpuNs(pid);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long long moves = driver.Stop();
  return {100.0 * static_cast<double>(cpu1 - cpu0) / 1e9 / seconds,
          static_cast<double>(moves) / (seconds + kSettleMs / 1000.0)};
}

// Puts a window of the process at velmo's place, with no border, and the pointer on its bare
// spot.
void Place(const wayland_e2e::TSwaySession& session, wayland_e2e::TVirtualPointer& pointer,
           const linux_e2e::TChildProcess& process) {
  const std::string criteria = "[pid=" + std::to_string(process.Pid()) + "]";
  for (const long long deadline = NowMs() + linux_e2e::kDeadlineMs;
       session.SwayMessage({criteria + " nop"}) != 0;) {
    if (NowMs() > deadline) throw std::runtime_error("the window did not show");
    Sleep(20);
  }
  if (session.SwayMessage({criteria + " floating enable, border none, move absolute position " +
                           std::to_string(kNativeLeft) + " " + std::to_string(kNativeTop)}) != 0)
    throw std::runtime_error("sway did not place the window");
  pointer.MoveTo(kNativeLeft + kBareSpotX, kNativeTop + kBareSpotY);
}

TSample MeasureVelmo(const wayland_e2e::TSwaySession& session,
                     wayland_e2e::TVirtualPointer& pointer, bool exclusive, int rate, int spanMs) {
  wayland_e2e::TNativeVelmo velmo(session, pointer);
  const auto [bareX, bareY] = velmo.BareSpot();
  velmo.MoveTo(bareX, bareY);
  velmo.WaitUntil([] { return false; }, 200);
  if (!exclusive) {
    const auto [x, y] = velmo.ItemSpot("CooperativeLevelRadioGroup", 1);
    velmo.Click(x, y);
  }
  const auto [x, y] = velmo.ControlSpot("CreateDeviceButton");
  velmo.Click(x, y);
  const char* still = "(X= 000, Y= 000, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0";
  if (!velmo.WaitUntil([&] { return velmo.DataLines().back() == still; }))
    throw std::runtime_error("the device did not open");
  // Locked, the pointer stays on the button it was clicked on.
  if (!exclusive) velmo.MoveTo(bareX, bareY);
  return MeasureSpan(session, velmo.Process().Pid(), rate, spanMs,
                     [&](int ms) { velmo.WaitUntil([] { return false; }, ms); });
}

TSample MeasureProgram(const wayland_e2e::TSwaySession& session,
                       wayland_e2e::TVirtualPointer& pointer, const char* program, int rate,
                       int spanMs) {
  linux_e2e::TChildProcess process({program}, session.ClientEnvironment());
  Place(session, pointer, process);
  const TSample sample = MeasureSpan(session, process.Pid(), rate, spanMs, Sleep);
  if (process.Poll())
    throw std::runtime_error(std::string(program) + " ended: " + process.Errors());
  return sample;
}

std::string WithSpread(const std::vector<double>& values) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", bench::Median(values),
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  if (argc > 3 || rounds < 1 || seconds < 1) {
    std::fprintf(stderr, "usage: velmo_wayland_rate_sweep [ROUNDS [SECONDS]]\n");
    return 2;
  }
  try {
    const wayland_e2e::TSwaySession session;
    wayland_e2e::TVirtualPointer pointer(session.WaylandSocket(), wayland_e2e::kOutputWidth,
                                         wayland_e2e::kOutputHeight);
    std::map<int, std::vector<double>[kSubjects]> cpu;
    std::map<int, std::vector<double>> moves;
    for (int round = 0; round < rounds; ++round)
      for (const int rate : kRates)
        for (int turn = 0; turn < kSubjects; ++turn) {
          const int subject = round % 2 ? kSubjects - 1 - turn : turn;
          const int spanMs = seconds * 1000;
          const TSample sample =
              subject == kVelmo         ? MeasureVelmo(session, pointer, false, rate, spanMs)
              : subject == kVelmoLocked ? MeasureVelmo(session, pointer, true, rate, spanMs)
              : subject == kReader
                  ? MeasureProgram(session, pointer, VELMO_WAYLAND_READER, rate, spanMs)
                  : MeasureProgram(session, pointer, VELMO_BARE_WINDOW, rate, spanMs);
          cpu[rate][subject].push_back(sample.cpuPercent);
          moves[rate].push_back(sample.movesPerSecond);
          std::fprintf(stderr, "round %d, %5d/s, %-15s %6.2f %%\n", round + 1, rate,
                       kSubjectNames[subject], sample.cpuPercent);
        }

    std::printf(
        "CPU over %d s with the pointer moving over the window, %% of one core, median "
        "(min-max) of %d alternating rounds\n",
        seconds, rounds);
    std::printf("%8s %8s  %-20s %-20s %-20s %-20s %s\n", "moves/s", "sent/s", "velmo",
                "velmo exclusive", "reader (83 ms)", "bare FLTK", "bare + 2 x reader + 0.3");
    for (const int rate : kRates) {
      const double goal =
          bench::Median(cpu[rate][kBare]) + 2 * bench::Median(cpu[rate][kReader]) + 0.3;
      std::printf("%8d %8.0f  %-20s %-20s %-20s %-20s %.2f (velmo %s)\n", rate,
                  bench::Median(moves[rate]), WithSpread(cpu[rate][kVelmo]).c_str(),
                  WithSpread(cpu[rate][kVelmoLocked]).c_str(),
                  WithSpread(cpu[rate][kReader]).c_str(), WithSpread(cpu[rate][kBare]).c_str(),
                  goal, bench::Median(cpu[rate][kVelmo]) <= goal ? "within" : "over");
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmo_wayland_rate_sweep: %s\n", error.what());
    return 1;
  }
  return 0;
}
