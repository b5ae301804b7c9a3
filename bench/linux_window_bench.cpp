// The Linux program beside a bare FLTK window of the same controls, on a private Xvfb with
// openbox, in one run: time from start to the window mapped and peak memory, over several
// alternating starts; then the program's own CPU over 10 s with a device open, the mouse still
// and moving.
//
//   velmo_linux_bench [STARTS]     (default 10 starts of each)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "child_process.h"
#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace {

using linux_e2e::NowMs;

constexpr int kDeadlineMs = 10000;
// Long enough for the first draw and a few timer ticks before the memory is read.
constexpr int kSettleMs = 500;
constexpr int kCpuMs = 10000;
// A mouse reports about this often.
constexpr int kMoveEveryMs = 8;

struct TStart {
  double mapMs;
  long peakKb;
};

std::optional<unsigned long> PidOf(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom pid = XInternAtom(display, "_NET_WM_PID", False);
  if (XGetWindowProperty(display, window, pid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) != Success ||
      !data)
    return std::nullopt;
  std::optional<unsigned long> value;
  if (count == 1) value = *reinterpret_cast<unsigned long*>(data);
  XFree(data);
  return value;
}

long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Time from fork to the MapNotify of the program's own top-level window.
TStart MeasureStart(Display* display, const linux_e2e::TXServer& server, const std::string& path) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);
  const auto started = std::chrono::steady_clock::now();
  linux_e2e::TChildProcess program({path}, {"DISPLAY=" + server.Name()});
  std::set<Window> watched;
  std::optional<double> mapped;
  const long long deadline = NowMs() + kDeadlineMs;
  while (!mapped && NowMs() < deadline) {
    while (!mapped && XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      const auto at = std::chrono::steady_clock::now();
      // A new top-level window is watched at once; one already mapped by then counts now.
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        const Window window = event.xcreatewindow.window;
        watched.insert(window);
        XSelectInput(display, window, StructureNotifyMask);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable && PidOf(display, window) == program.Pid())
          mapped = std::chrono::duration<double, std::milli>(at - started).count();
      } else if (event.type == MapNotify && watched.count(event.xmap.window) &&
                 PidOf(display, event.xmap.window) == static_cast<unsigned long>(program.Pid())) {
        mapped = std::chrono::duration<double, std::milli>(at - started).count();
      }
    }
    pollfd ready{ConnectionNumber(display), POLLIN, 0};
    if (!mapped) poll(&ready, 1, 50);
  }
  XSelectInput(display, root, NoEventMask);
  if (!mapped) throw std::runtime_error(path + " mapped no window: " + program.Errors());
  program.WaitForExit(kSettleMs);
  return {*mapped, PeakKb(program.Pid())};
}

double CpuPercent(linux_e2e::TVelmo& velmo, bool moving) {
  const pid_t pid = velmo.Process().Pid();
  const long long cpu0 = bench::CpuNs(pid);
  const long long start = NowMs();
  int direction = 1;
  while (NowMs() - start < kCpuMs) {
    if (moving) {
      velmo.MoveBy(direction * 3, 0);
      direction = -direction;
    }
    velmo.WaitUntil([] { return false; }, moving ? kMoveEveryMs : kCpuMs - (NowMs() - start));
  }
  const double wallNs = static_cast<double>(NowMs() - start) * 1e6;
  return 100.0 * static_cast<double>(bench::CpuNs(pid) - cpu0) / wallNs;
}

enum class TDevice { NotCreated, Released, Immediate, Buffered };

double MeasureCpu(const linux_e2e::TXServer& server, TDevice device, bool moving) {
  linux_e2e::TVelmo velmo(server);
  if (device != TDevice::NotCreated) {
    if (!linux_e2e::ChooseSettings(velmo, {false, true, device != TDevice::Buffered}))
      throw std::runtime_error("the settings did not take");
    velmo.ClickControl("CreateDeviceButton");
    const std::string problem = linux_e2e::WaitForDeviceOpen(velmo);
    if (!problem.empty()) throw std::runtime_error(problem);
  }
  // Released, the timer ticks on with nothing to read: the floor of the device's cost.
  if (device == TDevice::Released) {
    velmo.ClickControl("CreateDeviceButton");
    const std::string problem = linux_e2e::WaitForNoDevice(velmo);
    if (!problem.empty()) throw std::runtime_error(problem);
  }
  // The pointer rests on no control, as a hand leaves it.
  const auto [x, y] = velmo.BareSpot();
  velmo.MoveTo(x, y);
  return CpuPercent(velmo, moving);
}

}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::atoi(argv[1]) : 10;
  if (starts < 1) {
    std::fprintf(stderr, "usage: velmo_linux_bench [STARTS]\n");
    return 2;
  }
  try {
    const linux_e2e::TXServer server;
    Display* display = XOpenDisplay(server.Name().c_str());
    if (!display) throw std::runtime_error("cannot open " + server.Name());
    std::vector<double> velmoMs, bareMs, ratios;
    std::vector<long> velmoKb, bareKb;
    // Alternating, so that a machine that speeds up or slows down weighs on both alike.
    for (int k = 0; k < starts + 1; ++k) {
      const TStart program = MeasureStart(display, server, VELMO_PROGRAM);
      const TStart bare = MeasureStart(display, server, VELMO_BARE_WINDOW);
      if (k == 0) continue;  // the first start of each warms the caches
      velmoMs.push_back(program.mapMs);
      bareMs.push_back(bare.mapMs);
      ratios.push_back(program.mapMs / bare.mapMs);
      velmoKb.push_back(program.peakKb);
      bareKb.push_back(bare.peakKb);
    }
    XCloseDisplay(display);
    std::printf("%d starts of each, medians (min-max)\n", starts);
    std::printf("%-34s %10s %10s %8s\n", "", "velmo", "bare FLTK", "ratio");
    std::printf(
        "%-34s %10.1f %10.1f %8.2f  (median of pairs %.2f; velmo %.1f-%.1f, bare %.1f-%.1f)\n",
        "start to window mapped, ms", bench::Median(velmoMs), bench::Median(bareMs),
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

    std::printf("\nvelmo's own CPU over %d s, %% of one core\n", kCpuMs / 1000);
    const struct {
      const char* what;
      TDevice device;
      bool moving;
    } scenarios[] = {{"no device yet, mouse still", TDevice::NotCreated, false},
                     {"device released, timer on, still", TDevice::Released, false},
                     {"immediate device, mouse still", TDevice::Immediate, false},
                     {"immediate device, mouse moving", TDevice::Immediate, true},
                     {"buffered device, mouse still", TDevice::Buffered, false},
                     {"buffered device, mouse moving", TDevice::Buffered, true}};
    for (const auto& scenario : scenarios)
      std::printf("%-34s %9.3f %%\n", scenario.what,
                  MeasureCpu(server, scenario.device, scenario.moving));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmo_linux_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
