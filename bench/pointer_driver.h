// A mouse at a steady rate: XTest relative moves of one pixel, right and back, from a thread
// with an X connection of its own, so that the pointer stays where it was put and every move
// reaches the server as one event, as a real mouse's reports do.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <string>
#include <thread>

namespace bench {

class TPointerDriver {
 public:
  // Starts moving at `perSecond` events a second (0: it does not move at all). Throws
  // std::runtime_error if the display cannot be opened.
  TPointerDriver(const std::string& displayName, int perSecond);
  TPointerDriver(const TPointerDriver&) = delete;
  TPointerDriver& operator=(const TPointerDriver&) = delete;
  ~TPointerDriver();

  // Stops and returns the moves sent since the start.
  long long Stop();

 private:
  void Run(int perSecond);

  Display* display_;
  std::atomic<bool> stopping_{false};
  long long sent_ = 0;
  std::thread thread_;
};

}  // namespace bench
