#include "x_input.h"

#include <fstream>
#include <utility>

#include "report.h"
#include "wait.h"

namespace e2e {

TXInput::TXInput(std::string unixWorkDir) : unixWorkDir_(std::move(unixWorkDir)) {}

void TXInput::MoveTo(POINT screen) {
  const std::string target = std::to_string(screen.x) + " " + std::to_string(screen.y);
  Run("xdotool mousemove " + target);
  POINT at{};
  if (!WaitUntil([&] { return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y; }))
    throw TAbort("the pointer was moved to " + target + " on the X screen but Windows reports " +
                 std::to_string(at.x) + " " + std::to_string(at.y) +
                 ": the desktop does not lie at the X screen's origin");
}

void TXInput::Click(POINT screen, int button) {
  MoveTo(screen);
  // Press and release as two events with a round trip between them, as a hand does.
  const std::string number = std::to_string(button);
  Run("xdotool mousedown " + number);
  Run("xdotool mouseup " + number);
}

void TXInput::Key(std::string_view keys) {
  Run("xdotool key " + std::string(keys));
}

void TXInput::SaveScreen(const RECT& screen, std::string_view unixPath) {
  const std::string geometry = std::to_string(screen.right - screen.left) + "x" +
                               std::to_string(screen.bottom - screen.top) + "+" +
                               std::to_string(screen.left) + "+" + std::to_string(screen.top);
  Run("import -window root -crop " + geometry + " +repage " + std::string(unixPath));
}

void TXInput::Run(std::string_view command) {
  const TCommand running = Start(command);
  if (!WaitUntil([&] { return Finished(running); }))
    throw TAbort("the host command did not finish: " + running.command);
}

TXInput::TCommand TXInput::Start(std::string_view command) {
  if (command.find('"') != std::string_view::npos)
    throw TAbort("host command with a double quote: " + std::string(command));
  // Wine gives no waitable handle for a host program, so the command leaves its exit status
  // in a file, renamed into place so that it is never read half written.
  const std::string flag = unixWorkDir_ + "/command-" + std::to_string(++commands_);
  std::string line = "Z:\\bin\\sh -c \"" + std::string(command) + "; echo $? >" + flag +
                     ".part && mv " + flag + ".part " + flag + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    throw TAbort("cannot start the host shell for: " + std::string(command));
  // For a host program Wine hands back no process handle and garbage for the thread's (seen
  // here: values such as 0x10 that name other handles of the driver, its output among them), so
  // the thread's is closed only with a process's.
  if (process.hProcess) {
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  return {std::string(command), WindowsPathOf(flag)};
}

bool TXInput::Finished(const TCommand& running) {
  int status = -1;
  std::ifstream file(running.flagPath);
  if (!(file >> status)) return false;
  if (status != 0)
    throw TAbort("the host command failed with status " + std::to_string(status) + ": " +
                 running.command);
  return true;
}

std::string WindowsPathOf(std::string_view unixPath) {
  std::string path = "Z:";
  for (const char c : unixPath) path += c == '/' ? '\\' : c;
  return path;
}

}  // namespace e2e
