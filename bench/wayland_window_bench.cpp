// The Linux program beside a bare FLTK window of the same controls as native Wayland clients, on
// a private headless sway: time from start to the window shown and peak memory, over several
// alternating starts. The window counts as shown when sway tells its IPC subscribers of it, which
// it does once the window's first frame is on its surface.
//
//   velmo_wayland_window_bench [STARTS]     (default 10 starts of each)
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "child_process.h"
#include "sway_session.h"

namespace {

using linux_e2e::NowMs;

constexpr int kDeadlineMs = 10000;
// Long enough for the first draw and a few timer ticks before the memory is read.
constexpr int kSettleMs = 500;

struct TStart {
  double shownMs;
  long peakKb;
};

long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// sway's window events, one JSON object a line.
class TWindowEvents {
 public:
  explicit TWindowEvents(const wayland_e2e::TSwaySession& session)
      // Line-buffered: it writes into a pipe.
      : subscriber_({"/usr/bin/stdbuf", "-oL", "/usr/bin/swaymsg", "-s", session.SwaySocket(), "-m",
                     "-r", "-t", "subscribe", "[\"window\",\"tick\"]"}) {
    // sway says nothing of the subscription itself, but sends a first tick at once.
    if (!WaitFor({"\"first\":true"}))
      throw std::runtime_error("swaymsg did not subscribe: " + subscriber_.Errors());
  }

  // Waits for the event that a window of the process is new; false at the deadline.
  bool WaitForNew(pid_t pid) {
    return WaitFor({"\"change\":\"new\"", "\"pid\":" + std::to_string(pid) + ","});
  }

 private:
  // A line holding every one of the texts, blanks left out.
  bool WaitFor(const std::vector<std::string>& texts) {
    const long long deadline = NowMs() + kDeadlineMs;
    for (;;) {
      const std::string& output = subscriber_.Output();
      for (std::size_t end; (end = output.find('\n', read_)) != std::string::npos;) {
        std::string line = output.substr(read_, end - read_);
        read_ = end + 1;
        std::erase(line, ' ');
        if (std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
              return line.find(text) != std::string::npos;
            }))
          return true;
      }
      const long long left = deadline - NowMs();
      if (left <= 0) return false;
      pollfd ready{subscriber_.OutputFd(), POLLIN, 0};
      poll(&ready, 1, static_cast<int>(std::min<long long>(left, 50)));
      subscriber_.ReadAvailable();
    }
  }

  linux_e2e::TChildProcess subscriber_;
  std::size_t read_ = 0;
};

TStart MeasureStart(const wayland_e2e::TSwaySession& session, TWindowEvents& events,
                    const std::string& path) {
  const auto started = std::chrono::steady_clock::now();
  linux_e2e::TChildProcess program({path}, session.ClientEnvironment());
  if (!events.WaitForNew(program.Pid()))
    throw std::runtime_error(path + " showed no window: " + program.Errors());
  const double shownMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  program.WaitForExit(kSettleMs);
  return {shownMs, PeakKb(program.Pid())};
}

}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::atoi(argv[1]) : 10;
  if (argc > 2 || starts < 1) {
    std::fprintf(stderr, "usage: velmo_wayland_window_bench [STARTS]\n");
    return 2;
  }
  try {
    const wayland_e2e::TSwaySession session;
    TWindowEvents events(session);
    std::vector<double> velmoMs, bareMs, ratios;
    std::vector<long> velmoKb, bareKb;
    // Alternating, so that a machine that speeds up or slows down weighs on both alike.
    for (int k = 0; k < starts + 1; ++k) {
      const TStart program = MeasureStart(session, events, VELMO_PROGRAM);
      const TStart bare = MeasureStart(session, events, VELMO_BARE_WINDOW);
      if (k == 0) continue;  // the first start of each warms the caches
      velmoMs.push_back(program.shownMs);
      bareMs.push_back(bare.shownMs);
      ratios.push_back(program.shownMs / bare.shownMs);
      velmoKb.push_back(program.peakKb);
      bareKb.push_back(bare.peakKb);
    }
    std::printf("%d starts of each on Wayland, medians (min-max)\n", starts);
    std::printf("%-34s %10s %10s %8s\n", "", "velmo", "bare FLTK", "ratio");
    std::printf(
        "%-34s %10.1f %10.1f %8.2f  (median of pairs %.2f; velmo %.1f-%.1f, bare %.1f-%.1f)\n",
        "start to window shown, ms", bench::Median(velmoMs), bench::Median(bareMs),
        bench::Median(velmoMs) / bench::Median(bareMs), bench::Median(ratios),
        *std::min_element(velmoMs.begin(), velmoMs.end()),
        *std::max_element(velmoMs.begin(), velmoMs.end()),
        *std::min_element(bareMs.begin(), bareMs.end()),
        *std::max_element(bareMs.begin(), bareMs.end()));
    std::printf(
        "%-34s %10.1f %10.1f %8.2f\n", "peak resident memory, MB",
        static_cast<double>(bench::Median(velmoKb)) / 1024.0,
        static_cast<double>(bench::Median(bareKb)) / 1024.0,
        static_cast<double>(bench::Median(velmoKb)) / static_cast<double>(bench::Median(bareKb)));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmo_wayland_window_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
