#include "velmo_process.h"

#include "report.h"
#include "window_query.h"

namespace e2e {
namespace {

double MillisecondsSince(LARGE_INTEGER start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace

TVelmo::TVelmo(const std::string& exePath, TReport& report) {
  std::string commandLine = "\"" + exePath + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  LARGE_INTEGER started;
  // Wine now and then fails to bring up a new process under load, with ERROR_INTERNAL_ERROR,
  // before any of the program has run; the same start then succeeds.
  constexpr int kStartAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    QueryPerformanceCounter(&started);
    if (CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process_))
      break;
    const DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == kStartAttempts)
      throw TAbort("cannot start " + exePath + ": error " + std::to_string(error));
    report.Note("the system could not start the program (error " + std::to_string(error) +
                "); starting it again");
    Sleep(500);
  }
  const auto shown = [&] { return (window_ = MainWindowOf(process_.dwProcessId)) != nullptr; };
  if (!WaitUntil(shown)) throw TAbort("the program showed no window");
  report.Note("window visible " + std::to_string(static_cast<int>(MillisecondsSince(started))) +
              " ms after CreateProcess");
  threadId_ = GetWindowThreadProcessId(window_, nullptr);
}

TVelmo::~TVelmo() {
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kDeadlineMs);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool TVelmo::WaitUntilActive() const {
  return WaitUntil([&] { return GetForegroundWindow() == window_; });
}

std::optional<DWORD> TVelmo::WaitForExit(int deadlineMs) {
  DWORD code = STILL_ACTIVE;
  const bool ended = WaitUntil(
      [&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }, deadlineMs);
  if (!ended || !GetExitCodeProcess(process_.hProcess, &code)) return std::nullopt;
  return code;
}

}  // namespace e2e
