// A private X server with a window manager, started by each test for itself: the machine that
// runs the tests may have no display, and focus and pointer must be the test's alone.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "child_process.h"

namespace linux_e2e {

class TXServer {
 public:
  // Starts Xvfb on a free display with a screen of this size ("WIDTHxHEIGHT") and openbox on
  // it, and returns once the window manager runs. Throws std::runtime_error if either does not
  // come up.
  explicit TXServer(const std::string& screen = "1280x1024");
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;
  ~TXServer();

  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }

  // The density X clients are told through the resource database, as a desktop's settings do;
  // for the clients started after.
  void SetDensity(int dpi) const;

  // The server goes away at once, as a crashed one does, with its clients still connected.
  void Kill();

 private:
  std::unique_ptr<TChildProcess> xvfb_;
  std::unique_ptr<TChildProcess> windowManager_;
  std::string name_;
  // The server's socket in the file system, as it made it.
  struct TSocketFile {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
  } socket_;
};

}  // namespace linux_e2e
