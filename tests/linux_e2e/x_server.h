// A private X server with a window manager, started by each test for itself: the machine that
// runs the tests may have no display, and focus and pointer must be the test's alone.
#pragma once

#include <memory>
#include <string>

#include "child_process.h"

namespace linux_e2e {

class TXServer {
 public:
  // Starts Xvfb on a free display and openbox on it, and returns once the window manager runs.
  // Throws std::runtime_error if either does not come up.
  TXServer();
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;
  ~TXServer();

  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }

 private:
  std::unique_ptr<TChildProcess> xvfb_;
  std::unique_ptr<TChildProcess> windowManager_;
  std::string name_;
};

}  // namespace linux_e2e
