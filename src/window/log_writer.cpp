#include "window/log_writer.h"

#include <atomic>
#include <string_view>
#include <utility>

#include "ui/text.h"
#include "window/decimal.h"
#include "window/event_log.h"
#include "window/log_queue.h"
#include "window/log_thread.h"

namespace velmo {

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

// Held by the window's side and by the writer's thread, and freed by whichever lets go last: a
// thread stuck in a write to a reader that takes nothing outlives the program's wait for it.
struct TLogWriter::TShared {
  explicit TShared(log_thread::TSync& lockAndSignal) : sync(lockAndSignal) {}
  ~TShared() { log_thread::DestroySync(&sync); }

  log_thread::TSync& sync;
  std::unique_ptr<TLogOutput> output;
  std::string_view path;
  Reporter report = nullptr;
  std::atomic<int> holders{2};
  // Under the lock from here on.
  TLogQueue queue;
  bool closing = false;
  bool stopped = false;
  log_thread::TThread* reporter = nullptr;
};

namespace {

using TShared = TLogWriter::TShared;

struct TReport {
  TLogWriter::Reporter report;
  ui::TText message;
};

void MakeReport(void* argument) {
  auto* report = static_cast<TReport*>(argument);
  report->report(report->message.View());
  delete report;
}

void LetGo(TShared& shared) {
  if (shared.holders.fetch_sub(1) == 1) delete &shared;
}

// "velmo: cannot write the log file "x.log": ", which the reason follows.
ui::TText ReportStart(const TShared& shared) {
  ui::TText message("velmo: cannot write "sv);
  AppendLogTarget(message, shared.path);
  message.Append(": "sv);
  return message;
}

// The first call stops the log and has its report made; later ones are the same stop.
void Stop(TShared& shared, ui::TText message) {
  message.Append("; the log stops here"sv);
  log_thread::Lock(shared.sync);
  const bool first = !shared.stopped;
  shared.stopped = true;
  TReport* report = nullptr;
  if (first) {
    report = new TReport{shared.report, std::move(message)};
    shared.reporter = log_thread::StartThread(&MakeReport, report);
  }
  const bool started = shared.reporter != nullptr;
  log_thread::Unlock(shared.sync);
  // Without a thread of its own, where the caller is.
  if (report && !started) MakeReport(report);
}

// The writer's thread: a write that waits, waits here alone.
void WriteQueued(void* argument) {
  TShared& shared = *static_cast<TShared*>(argument);
  for (;;) {
    log_thread::Lock(shared.sync);
    const std::string_view oldest = shared.queue.Oldest();
    const bool closing = shared.closing;
    log_thread::Unlock(shared.sync);
    if (oldest.empty()) {
      if (closing) break;
      log_thread::WaitForWake(shared.sync);
      continue;
    }
    if (!shared.output->Write(oldest)) {
      ui::TText message = ReportStart(shared);
      shared.output->AppendError(message);
      Stop(shared, std::move(message));
      break;
    }
    log_thread::Lock(shared.sync);
    shared.queue.Drop(oldest.size());
    log_thread::Unlock(shared.sync);
  }
  LetGo(shared);
}

}  // namespace

TLogWriter::~TLogWriter() {
  Finish();
}

bool TLogWriter::Start(std::unique_ptr<TLogOutput> output, std::string_view path, Reporter report) {
  log_thread::TSync* sync = log_thread::CreateSync();
  if (!sync) return false;
  auto* shared = new TShared(*sync);
  shared->output = std::move(output);
  shared->path = path;
  shared->report = report;
  writer_ = log_thread::StartThread(&WriteQueued, shared);
  if (!writer_) {
    delete shared;
    return false;
  }
  shared_ = shared;
  return true;
}

bool TLogWriter::Add(std::string_view line) {
  if (!shared_) return false;
  TShared& shared = *shared_;
  log_thread::Lock(shared.sync);
  const bool stopped = shared.stopped;
  const bool added = !stopped && shared.queue.Push(line);
  log_thread::Unlock(shared.sync);
  if (added) {
    log_thread::Wake(shared.sync);
    return true;
  }
  if (!stopped) {
    ui::TText message = ReportStart(shared);
    message.Append("its reader fell "sv);
    AppendDecimal(message, TLogQueue::kCapacity / 1024);
    message.Append(" KiB behind"sv);
    Stop(shared, std::move(message));
  }
  return false;
}

void TLogWriter::Finish() {
  if (!shared_) return;
  TShared& shared = *shared_;
  shared_ = nullptr;
  log_thread::Lock(shared.sync);
  shared.closing = true;
  log_thread::Unlock(shared.sync);
  log_thread::Wake(shared.sync);
  if (!log_thread::JoinThread(writer_, kFinishMilliseconds)) {
    log_thread::Lock(shared.sync);
    // With nothing queued the writer is on its way out, and writes nothing more.
    const bool linesLeft = !shared.queue.Oldest().empty();
    log_thread::Unlock(shared.sync);
    if (linesLeft) {
      ui::TText message = ReportStart(shared);
      message.Append("its reader had not taken the last lines a second after the window closed"sv);
      // Also keeps a write that fails from now on from starting a report nobody waits for.
      Stop(shared, std::move(message));
    }
  }
  log_thread::Lock(shared.sync);
  log_thread::TThread* reporter = shared.reporter;
  log_thread::Unlock(shared.sync);
  if (reporter) log_thread::JoinThread(reporter, log_thread::kReportWaitMilliseconds);
  LetGo(shared);
}

}  // namespace velmo
