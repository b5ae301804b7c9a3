// The Linux program's CPU against the mouse's rate, on a private Xvfb with openbox: velmo with a
// device open (nonexclusive, foreground, immediate), the XI2 reader that drains every 83 ms
// (velmo_xi2_reader, the device's floor) and the bare FLTK window of the same controls, each
// alone on the server, the pointer moving over its window at a steady rate. CPU is the time on
// a CPU of all the process's threads over a fixed span, as % of one core; each round runs every
// rate and program once, the programs in turn and their order reversed from round to round, and
// the table gives the median of the rounds with their spread.
//
//   velmo_linux_rate_sweep [ROUNDS [SECONDS]]     (default 3 rounds of 10 s spans)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "child_process.h"
#include "pointer_driver.h"
#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace {

using linux_e2e::NowMs;

constexpr int kRates[] = {0, 125, 1000, 4000, 8000};
// Long enough for a program to draw and to settle into its timer's pace.
constexpr int kSettleMs = 500;
// On no window: the root, right of and below where both windows open.
constexpr int kOffWindowX = 1100, kOffWindowY = 900;
// Between the two buttons of the bare window, which has velmo's layout at 96 dpi.
constexpr int kBareSpotX = 264, kBareSpotY = 452;

enum TSubject { kVelmo, kReader, kBare, kSubjects };
constexpr const char* kSubjectNames[kSubjects] = {"velmo", "XI2 reader", "bare FLTK"};

struct TSample {
  double cpuPercent;
  double movesPerSecond;
};

bool PointerOver(Display* display, Window window) {
  Window root, child;
  int rootX, rootY, x, y;
  unsigned state;
  XWindowAttributes attributes;
  return XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &state) &&
         XGetWindowAttributes(display, window, &attributes) && x >= 0 && y >= 0 &&
         x < attributes.width && y < attributes.height;
}

// `wait` lets the time pass while serving what the program sends.
TSample MeasureSpan(const linux_e2e::TXServer& server, Display* display, pid_t pid,
                    std::optional<Window> over, int rate, int spanMs,
                    const std::function<void(int)>& wait) {
  wait(kSettleMs);
  bench::TPointerDriver driver(server.Name(), rate);
  wait(kSettleMs);
  const long long cpu0 = bench::CpuNs(pid);
  const auto start = std::chrono::steady_clock::now();
  wait(spanMs);
  const long long cpu1 = bench::CpuNs(pid);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long long moves = driver.Stop();
  if (over && !PointerOver(display, *over)) throw std::runtime_error("the pointer left the window");
  const double cpuSeconds = static_cast<double>(cpu1 - cpu0) / 1e9;
  // The moves over the span and the settling before it, whose length is known well enough.
  return {100.0 * cpuSeconds / seconds,
          static_cast<double>(moves) / (seconds + kSettleMs / 1000.0)};
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::optional<Window> WindowOf(Display* display, pid_t pid) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Window root, parent, *frames = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &frames, &count))
    return std::nullopt;
  std::optional<Window> found;
  // Under the window manager a top-level window is a child of its frame.
  for (unsigned k = 0; k < count && !found; ++k) {
    Window* clients = nullptr;
    unsigned many = 0;
    if (!XQueryTree(display, frames[k], &root, &parent, &clients, &many)) continue;
    for (unsigned j = 0; j < many && !found; ++j) {
      Atom type;
      int format;
      unsigned long items, after;
      unsigned char* data = nullptr;
      XWindowAttributes attributes;
      if (XGetWindowProperty(display, clients[j], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                             &items, &after, &data) == Success &&
          data && items == 1 && *reinterpret_cast<unsigned long*>(data) == unsigned(pid) &&
          XGetWindowAttributes(display, clients[j], &attributes) &&
          attributes.map_state == IsViewable)
        found = clients[j];
      if (data) XFree(data);
    }
    if (clients) XFree(clients);
  }
  if (frames) XFree(frames);
  return found;
}

TSample MeasureVelmo(const linux_e2e::TXServer& server, int rate, int spanMs) {
  linux_e2e::TVelmo velmo(server);
  if (!linux_e2e::ChooseSettings(velmo, {false, true, true}))
    throw std::runtime_error("the settings did not take");
  velmo.ClickControl("CreateDeviceButton");
  const std::string problem = linux_e2e::WaitForDeviceOpen(velmo);
  if (!problem.empty()) throw std::runtime_error(problem);
  const auto [x, y] = velmo.BareSpot();
  velmo.MoveTo(x, y);
  return MeasureSpan(server, velmo.XDisplay(), velmo.Process().Pid(), velmo.XWindow(), rate, spanMs,
                     [&](int ms) { velmo.WaitUntil([] { return false; }, ms); });
}

TSample MeasureBare(const linux_e2e::TXServer& server, Display* display, int rate, int spanMs) {
  linux_e2e::TChildProcess bare({VELMO_BARE_WINDOW}, {"DISPLAY=" + server.Name()});
  std::optional<Window> window;
  for (const long long deadline = NowMs() + linux_e2e::kDeadlineMs;
       !(window = WindowOf(display, bare.Pid())) && NowMs() < deadline;)
    Sleep(20);
  if (!window) throw std::runtime_error("the bare window did not show: " + bare.Errors());
  XWarpPointer(display, None, *window, 0, 0, 0, 0, kBareSpotX, kBareSpotY);
  XSync(display, False);
  return MeasureSpan(server, display, bare.Pid(), window, rate, spanMs, Sleep);
}

TSample MeasureReader(const linux_e2e::TXServer& server, Display* display, int rate, int spanMs) {
  linux_e2e::TChildProcess reader({VELMO_XI2_READER}, {"DISPLAY=" + server.Name()});
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, kOffWindowX, kOffWindowY);
  XSync(display, False);
  const TSample sample =
      MeasureSpan(server, display, reader.Pid(), std::nullopt, rate, spanMs, Sleep);
  if (reader.Poll()) throw std::runtime_error("the reader ended: " + reader.Errors());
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
    std::fprintf(stderr, "usage: velmo_linux_rate_sweep [ROUNDS [SECONDS]]\n");
    return 2;
  }
  try {
    const linux_e2e::TXServer server;
    Display* display = XOpenDisplay(server.Name().c_str());
    if (!display) throw std::runtime_error("cannot open " + server.Name());
    // cpu[rate][subject]: one figure per round.
    std::map<int, std::vector<double>[kSubjects]> cpu;
    std::map<int, std::vector<double>> moves;
    for (int round = 0; round < rounds; ++round)
      for (const int rate : kRates)
        for (int turn = 0; turn < kSubjects; ++turn) {
          const int subject = round % 2 ? kSubjects - 1 - turn : turn;
          const int spanMs = seconds * 1000;
          const TSample sample = subject == kVelmo    ? MeasureVelmo(server, rate, spanMs)
                                 : subject == kReader ? MeasureReader(server, display, rate, spanMs)
                                                      : MeasureBare(server, display, rate, spanMs);
          cpu[rate][subject].push_back(sample.cpuPercent);
          moves[rate].push_back(sample.movesPerSecond);
          std::fprintf(stderr, "round %d, %5d/s, %-10s %6.2f %%\n", round + 1, rate,
                       kSubjectNames[subject], sample.cpuPercent);
        }
    XCloseDisplay(display);

    std::printf(
        "CPU over %d s with the pointer moving over the window, %% of one core, median "
        "(min-max) of %d alternating rounds\n",
        seconds, rounds);
    std::printf("%8s %8s  %-20s %-20s %-20s %s\n", "moves/s", "sent/s", kSubjectNames[kVelmo],
                "XI2 reader (83 ms)", kSubjectNames[kBare], "2 x reader + 0.3");
    for (const int rate : kRates) {
      const double goal = 2 * bench::Median(cpu[rate][kReader]) + 0.3;
      std::printf("%8d %8.0f  %-20s %-20s %-20s %.2f (velmo %s)\n", rate,
                  bench::Median(moves[rate]), WithSpread(cpu[rate][kVelmo]).c_str(),
                  WithSpread(cpu[rate][kReader]).c_str(), WithSpread(cpu[rate][kBare]).c_str(),
                  goal, bench::Median(cpu[rate][kVelmo]) <= goal ? "within" : "over");
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmo_linux_rate_sweep: %s\n", error.what());
    return 1;
  }
  return 0;
}
