#include "data_line_recorder.h"

#include <algorithm>

#include "report.h"
#include "wait.h"

namespace e2e {
namespace {

// Short beside a tick, and each look is one message to the program.
constexpr DWORD kLookEveryMs = 2;
constexpr UINT kAnswerMs = 1000;

class TLock {
 public:
  explicit TLock(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;
  ~TLock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION& section_;
};

// False once the window is gone or does not answer, for instance because the program has ended.
bool ReadText(HWND window, std::string& text) {
  char buffer[512];
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, kAnswerMs, &copied))
    return false;
  text.assign(buffer, std::min<std::size_t>(copied, sizeof buffer - 1));
  return true;
}

}  // namespace

TDataLineRecorder::TDataLineRecorder(HWND dataText) : dataText_(dataText) {
  InitializeCriticalSection(&lock_);
  ReadText(dataText_, latest_);
  shown_.push_back(latest_);
  watcher_ = CreateThread(nullptr, 0, WatchThread, this, 0, nullptr);
  if (!watcher_) throw TAbort("could not start the thread that watches the data line");
}

TDataLineRecorder::~TDataLineRecorder() {
  stop_ = true;
  WaitForSingleObject(watcher_, INFINITE);
  CloseHandle(watcher_);
  DeleteCriticalSection(&lock_);
}

std::vector<std::string> TDataLineRecorder::Shown() const {
  const TLock lock(lock_);
  return shown_;
}

// Read afresh rather than taken from the watcher, which on a loaded machine may not have looked
// since the caller last saw the label change: a stale text would start the new record.
void TDataLineRecorder::Restart() {
  std::string now;
  const bool read = ReadText(dataText_, now);
  const TLock lock(lock_);
  if (read) latest_ = now;
  shown_.assign(1, latest_);
}

bool TDataLineRecorder::WaitFor(const std::string& text) const {
  return WaitUntil([&] {
    const std::vector<std::string> shown = Shown();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  });
}

bool TDataLineRecorder::WaitUntilBackTo(const std::string& rest) const {
  return WaitUntil([&] {
    const std::vector<std::string> shown = Shown();
    return shown.back() == rest && std::find_if(shown.begin(), shown.end(), [&](const auto& text) {
                                     return text != rest;
                                   }) != shown.end();
  });
}

std::string TDataLineRecorder::Describe() const {
  std::string list;
  for (const std::string& text : Shown()) list += (list.empty() ? "" : ", ") + Quoted(text);
  return "the data line showed " + list;
}

DWORD WINAPI TDataLineRecorder::WatchThread(void* recorder) {
  static_cast<TDataLineRecorder*>(recorder)->Watch();
  return 0;
}

void TDataLineRecorder::Watch() {
  std::string text;
  while (!stop_ && IsWindow(dataText_)) {
    if (ReadText(dataText_, text)) {
      const TLock lock(lock_);
      if (text != latest_) {
        latest_ = text;
        shown_.push_back(text);
      }
    }
    Sleep(kLookEveryMs);
  }
}

}  // namespace e2e
