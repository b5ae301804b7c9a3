// Input through the X server, as a real mouse and keyboard give it. Under Wine, SendInput races
// Wine's own syncing of the X pointer; XTest events (xdotool) do not.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace e2e {

class TXInput {
 public:
  // unixWorkDir: a directory of the host where the driver may leave files.
  explicit TXInput(std::string unixWorkDir);

  // Returns once Windows reports the cursor there: an absolute move lands asynchronously.
  void MoveTo(POINT screen);
  // X's buttons: 1 the left one, 2 the middle one, 3 the right one.
  void Click(POINT screen, int button = 1);
  // xdotool key names, for example "Tab", "shift+Tab", "alt+e".
  void Key(std::string_view keys);
  // Saves the part of the X screen under `screen` as a PNG at a host path.
  void SaveScreen(const RECT& screen, std::string_view unixPath);

  // Runs a host shell command and returns once it has finished; throws TAbort if it failed.
  void Run(std::string_view command);

  // A host shell command left running while the driver goes on.
  struct TCommand {
    std::string command;
    std::string flagPath;  // where it leaves its exit status
  };
  TCommand Start(std::string_view command);
  // True once the command has finished; throws TAbort if it failed.
  static bool Finished(const TCommand& running);

 private:
  std::string unixWorkDir_;
  unsigned commands_ = 0;
};

// The host path as a Windows program sees it through Wine's Z: drive.
std::string WindowsPathOf(std::string_view unixPath);

}  // namespace e2e
