#include "velmo_process.h"

#include <utility>

#include "report.h"
#include "window_query.h"
#include "x_input.h"

namespace e2e {

// Ticks over ticks per second: 25,000 ticks at 10,000,000 a second are 2.5 ms.
double MillisecondsSince(LARGE_INTEGER start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

std::string NewLogPath(std::string_view unixWorkDir) {
  static int logs = 0;
  return WindowsPathOf(std::string(unixWorkDir) + "/velmo-" + std::to_string(++logs) + ".log");
}

std::wstring Wide(std::string_view text) {
  // UTF-8 never needs more UTF-16 units than it has bytes, so this is room enough; "é" takes two
  // bytes and is cut back to one unit. Empty or failed conversions give an empty string.
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return wide;
}

TProcess::TProcess(std::wstring commandLine, std::optional<HANDLE> output, TReport& report) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (output) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = *output;
  }
  const bool inherit = output && *output;
  // Wine now and then fails to bring up a new process under load, with ERROR_INTERNAL_ERROR,
  // before any of the program has run; the same start then succeeds.
  constexpr int kStartAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    // Taken anew on each attempt, so the measured start excludes failed attempts and the pauses
    // between them.
    QueryPerformanceCounter(&started_);
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inherit, 0, nullptr, nullptr,
                       &startup, &process_))
      return;
    const DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == kStartAttempts)
      throw TAbort("cannot start the program: error " + std::to_string(error));
    report.Note("the system could not start the program (error " + std::to_string(error) +
                "); starting it again");
    Sleep(500);
  }
}

TProcess::~TProcess() {
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 1);
    // TerminateProcess only asks for the end, so wait for it before closing the handles.
    WaitForSingleObject(process_.hProcess, kDeadlineMs);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

std::optional<DWORD> TProcess::WaitForExit(int deadlineMs) const {
  DWORD code = STILL_ACTIVE;
  const bool ended = WaitUntil(
      [&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }, deadlineMs);
  // The wait decides whether the process has ended, since STILL_ACTIVE could also be a real exit
  // code.
  if (!ended || !GetExitCodeProcess(process_.hProcess, &code)) return std::nullopt;
  return code;
}

TVelmo::TVelmo(const std::string& exePath, TReport& report, std::string logPath,
               std::optional<HANDLE> output)
    : logPath_(std::move(logPath)),
      process_(L"\"" + Wide(exePath) + L"\"" +
                   (logPath_.empty() ? L"" : L" --log \"" + Wide(logPath_) + L"\""),
               output, report) {
  const auto shown = [&] { return (window_ = MainWindowOf(process_.Id())) != nullptr; };
  if (!WaitUntil(shown)) throw TAbort("the program showed no window");
  QueryPerformanceCounter(&visible_);
  report.Note("window visible " +
              std::to_string(static_cast<int>(MillisecondsSince(process_.Started()))) +
              " ms after CreateProcess");
  threadId_ = GetWindowThreadProcessId(window_, nullptr);
}

bool TVelmo::WaitUntilActive() const {
  return WaitUntil([&] { return GetForegroundWindow() == window_; });
}

}  // namespace e2e
