#include "data_line_recorder.h"

#include <algorithm>

#include "report.h"
#include "wait.h"

namespace e2e {
namespace {

// Short beside a tick, and each look is one message to the program.
constexpr DWORD kLookEveryMs = 2;
constexpr UINT kAnswerMs = 1000;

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
  ReadText(dataText_, latest_);
  shown_.push_back(latest_);
  watcher_ = std::thread([this] { Watch(); });
}

TDataLineRecorder::~TDataLineRecorder() {
  stop_ = true;
  watcher_.join();
}

std::vector<std::string> TDataLineRecorder::Shown() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return shown_;
}

void TDataLineRecorder::Restart() {
  const std::lock_guard<std::mutex> lock(mutex_);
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

void TDataLineRecorder::Watch() {
  std::string text;
  while (!stop_ && IsWindow(dataText_)) {
    if (ReadText(dataText_, text)) {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (text != latest_) {
        latest_ = text;
        shown_.push_back(text);
      }
    }
    Sleep(kLookEveryMs);
  }
}

}  // namespace e2e
