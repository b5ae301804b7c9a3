#include "data_line_recorder.h"

#include <algorithm>
#include <optional>

#include "linux_e2e/program_log.h"
#include "velmo_controls.h"
#include "wait.h"

namespace e2e {
namespace {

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

TDataLineRecorder::TDataLineRecorder(const TVelmo& velmo, TReport& report)
    : velmo_(velmo), report_(report), dataText_(ControlOf(velmo.Window(), kDataText)) {
  // The log is made before the window, which is up.
  log_ = CreateFileW(Wide(velmo.LogPath()).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     0, nullptr);
  if (log_ == INVALID_HANDLE_VALUE) throw TAbort("cannot read the log " + velmo.LogPath());
  Restart();
}

TDataLineRecorder::~TDataLineRecorder() {
  CloseHandle(log_);
}

std::vector<std::string> TDataLineRecorder::Shown() {
  ReadMore();
  return shown_;
}

// The record starts with the text up now. The log has it once its last line is what the label
// shows: until then a line still on its way would be taken for a change after the Restart.
void TDataLineRecorder::Restart() {
  const double restartedMs = MillisecondsSince(velmo_.Visible());
  std::string label;
  const bool caughtUp = WaitUntil([&] {
    ReadMore();
    return ReadText(dataText_, label) && label == latest_;
  });
  report_.Check(caughtUp, "the log's last data line is what the label shows, " + Quoted(label) +
                              ", not " + Quoted(latest_));
  shown_.assign(1, latest_);
  earliestMs_ = restartedMs;
}

bool TDataLineRecorder::WaitFor(const std::string& text) {
  return WaitUntil([&] {
    ReadMore();
    return std::find(shown_.begin(), shown_.end(), text) != shown_.end();
  });
}

bool TDataLineRecorder::WaitUntilBackTo(const std::string& rest) {
  return WaitUntil([&] {
    ReadMore();
    return shown_.back() == rest &&
           std::find_if(shown_.begin(), shown_.end(),
                        [&](const auto& text) { return text != rest; }) != shown_.end();
  });
}

std::string TDataLineRecorder::Describe() {
  std::string list;
  for (const std::string& text : Shown()) list += (list.empty() ? "" : ", ") + Quoted(text);
  return "the log recorded the data line as " + list;
}

void TDataLineRecorder::ReadMore() {
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(log_, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    partial_.append(buffer, got);
    std::size_t end;
    while ((end = partial_.find('\n')) != std::string::npos) {
      TakeLine(partial_.substr(0, end));
      partial_.erase(0, end + 1);
    }
  }
}

void TDataLineRecorder::TakeLine(const std::string& line) {
  // Every line read now was written by now, by a program that started after the driver started
  // it; and any line read since the last Restart was written after the label was seen without it.
  const double latestMs = MillisecondsSince(velmo_.Started());
  const std::optional<linux_e2e::TLogLine> parsed = linux_e2e::ParseLogLine(line);
  if (!parsed) {
    report_.Check(false, "the log's line " + Quoted(line) + " is well formed");
    return;
  }
  // The program counts whole milliseconds from a start it took in whole ones too.
  const bool inBounds =
      parsed->ms + 1 >= earliestMs_ && parsed->ms <= latestMs + 1 && parsed->ms >= lastMs_;
  if (!inBounds && !timesWrong_) {
    timesWrong_ = true;
    report_.Check(false, "the log's time " + std::to_string(parsed->ms) + " of " + Quoted(line) +
                             " lies between the driver's own " +
                             std::to_string(static_cast<long long>(earliestMs_)) + " and " +
                             std::to_string(static_cast<long long>(latestMs)) +
                             " ms since the program started, and after the line before at " +
                             std::to_string(lastMs_));
  }
  lastMs_ = parsed->ms;
  if (parsed->kind != "data") return;
  latest_ = parsed->text;
  shown_.push_back(parsed->text);
}

}  // namespace e2e
