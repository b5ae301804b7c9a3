#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "velmo_form_fixture.h"
#include "window/event_log.h"
#include "window/log_file.h"
#include "window/log_line.h"
#include "window/log_queue.h"
#include "window/log_writer.h"

namespace {

using fake::Call;

// The log's lines are written piece by piece; here into a string.
struct TStringOut {
  std::string text;
  void Append(std::string_view piece) { text += piece; }
};

// The two overloads follow those of AppendLogLine: without a caption the line is of the kind data,
// with one it is a box.
std::string LogLine(std::uint64_t milliseconds, std::string_view text) {
  TStringOut out;
  velmo::AppendLogLine(out, milliseconds, text);
  return out.text;
}

std::string LogLine(std::uint64_t milliseconds, std::string_view caption, std::string_view text) {
  TStringOut out;
  velmo::AppendLogLine(out, milliseconds, caption, text);
  return out.text;
}

// The backslash has to be doubled, or a written \r could mean either a carriage return or those
// two characters. Line breaks are escaped so that one record stays on one line; quotes and tabs
// pass unchanged.
TEST(LogLineTest, EscapesLineBreaksAndBackslashesOnly) {
  struct Case {
    const char* text;
    const char* written;
  } const cases[] = {
      {"", ""},
      {"plain \"quoted\" text\tand a tab", "plain \"quoted\" text\tand a tab"},
      {"a\r\nb", "a\\r\\nb"},
      {"\n\r\r", "\\n\\r\\r"},
      {"back\\slash", "back\\\\slash"},
      {"\\r", "\\\\r"},
  };
  for (const Case& c : cases) {
    TStringOut out;
    velmo::AppendEscaped(out, c.text);
    EXPECT_EQ(out.text, c.written) << c.text;
  }
}

// An empty text still leaves the blank after the kind. The largest time is 2^64 - 1, with 20
// digits; 4294967296 is 2^32 and 281474976710655 is 2^48 - 1, one on each side of such a step.
TEST(LogLineTest, StartsWithTheTimeAndTheKind) {
  struct Case {
    std::string line;
    const char* expected;
  } const cases[] = {
      {LogLine(0, ""), "0 data \n"},
      {LogLine(12, "X3 Y-2 "), "12 data X3 Y-2 \n"},
      {LogLine(18446744073709551615u, "Unacquired"), "18446744073709551615 data Unacquired\n"},
      // Across the 16-bit steps in which a 64-bit time is divided.
      {LogLine(4294967296u, ""), "4294967296 data \n"},
      {LogLine(281474976710655u, ""), "281474976710655 data \n"},
      {LogLine(10000000000000000000u, ""), "10000000000000000000 data \n"},
      {LogLine(5000, "Mouse", "first\r\nsecond"), "5000 box Mouse: first\\r\\nsecond\n"},
      {LogLine(7, "a\nb", ""), "7 box a\\nb: \n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

// The log gets its clock as the address of a function, which has no object to keep the time in, so
// a test moves time by setting this.
std::uint64_t fakeNow = 0;
std::uint64_t FakeClock() {
  return fakeNow;
}

// Reads in binary, so line ends are compared as written. A file that cannot be opened reads as
// empty.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Reports as the writer's threads make them, and a wait for them.
class TReports {
 public:
  void Add(std::string_view text) {
    std::lock_guard<std::mutex> hold(lock_);
    made_.emplace_back(text);
    changed_.notify_all();
  }
  std::vector<std::string> Made() {
    std::lock_guard<std::mutex> hold(lock_);
    return made_;
  }
  bool WaitFor(std::size_t count) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return made_.size() >= count; });
  }
  void Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    made_.clear();
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> made_;
};

TReports reports;
void Report(std::string_view text) {
  reports.Add(text);
}

// What an output has been given, kept by the test beyond the output, which the writer owns.
struct TWritten {
  std::mutex lock;
  std::string text;
  int writes = 0;
  // While closed, a write waits, as one to a reader that takes nothing.
  bool gateOpen = true;
  std::condition_variable gateOpened;
  bool outputGone = false;
  std::condition_variable gone;

  std::string Text() {
    std::lock_guard<std::mutex> hold(lock);
    return text;
  }
  void OpenGate() {
    std::lock_guard<std::mutex> hold(lock);
    gateOpen = true;
    gateOpened.notify_all();
  }
  bool WaitUntilText(const std::string& expected) {
    std::unique_lock<std::mutex> hold(lock);
    return gateOpened.wait_for(hold, std::chrono::seconds(10), [&] { return text == expected; });
  }
  bool WaitUntilOutputGone() {
    std::unique_lock<std::mutex> hold(lock);
    return gone.wait_for(hold, std::chrono::seconds(10), [&] { return outputGone; });
  }
};

// An output that keeps what it is given, and refuses every write from a chosen one on.
class TStringOutput final : public velmo::TLogOutput {
 public:
  explicit TStringOutput(TWritten& written, int failingWrite = 1 << 30)
      : written_(written), failingWrite_(failingWrite) {}
  ~TStringOutput() override {
    std::lock_guard<std::mutex> hold(written_.lock);
    written_.outputGone = true;
    written_.gone.notify_all();
  }
  bool Write(std::string_view bytes) override {
    std::unique_lock<std::mutex> hold(written_.lock);
    written_.gateOpened.wait(hold, [&] { return written_.gateOpen; });
    if (++written_.writes >= failingWrite_) return false;
    written_.text += bytes;
    written_.gateOpened.notify_all();
    return true;
  }
  void AppendError(ui::TText& message) const override { message.Append("Disk full"); }

 private:
  TWritten& written_;
  int failingWrite_;
};

class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reports.Clear();
    fakeNow = 0;
  }
  void StartWriter(const char* path = "x.log", int failingWrite = 1 << 30) {
    ASSERT_TRUE(
        writer.Start(std::make_unique<TStringOutput>(written, failingWrite), path, &Report));
    log.Start(writer);
  }

  TWritten written;
  velmo::TLogWriter writer;
  velmo::EventLog log{&FakeClock};
};

TEST_F(EventLogTest, RecordsNothingBeforeItIsStarted) {
  log.DataChanged("before");
  StartWriter();
  log.DataChanged("after");
  writer.Finish();
  EXPECT_EQ(written.Text(), "0 data after\n");
  EXPECT_TRUE(reports.Made().empty());
}

TEST_F(EventLogTest, WritesEveryLineInOrderByTheEnd) {
  StartWriter();
  std::string expected;
  // Below what the queue holds, however late the writer's thread runs.
  for (int k = 0; k < 400; ++k) {
    fakeNow = static_cast<std::uint64_t>(k);
    const std::string text = "line " + std::to_string(k);
    if (k % 2)
      log.DataChanged(text);
    else
      log.BoxShown("Mouse", text + "\r\n");
    expected += k % 2 ? LogLine(fakeNow, text) : LogLine(fakeNow, "Mouse", text + "\r\n");
  }
  ASSERT_LT(expected.size(), velmo::TLogQueue::kCapacity);
  writer.Finish();
  EXPECT_EQ(written.Text(), expected);
  EXPECT_TRUE(reports.Made().empty());
}

TEST_F(EventLogTest, AFailedWriteIsReportedOnceAndEndsTheLog) {
  struct Case {
    const char* path;
    const char* report;
  } const cases[] = {
      {"x.log", "velmo: cannot write the log file \"x.log\": Disk full; the log stops here"},
      {"-", "velmo: cannot write the log to standard output: Disk full; the log stops here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    reports.Clear();
    TWritten caseWritten;
    velmo::TLogWriter caseWriter;
    velmo::EventLog caseLog(&FakeClock);
    ASSERT_TRUE(caseWriter.Start(std::make_unique<TStringOutput>(caseWritten, 2), c.path, &Report));
    caseLog.Start(caseWriter);
    caseLog.DataChanged("kept");
    // Written on its own, before the next line is there to go with it.
    ASSERT_TRUE(caseWritten.WaitUntilText("0 data kept\n"));
    caseLog.BoxShown("Mouse", "refused");
    ASSERT_TRUE(reports.WaitFor(1));
    caseLog.DataChanged("after");
    caseWriter.Finish();
    EXPECT_EQ(caseWritten.Text(), "0 data kept\n");
    EXPECT_EQ(caseWritten.writes, 2);
    EXPECT_THAT(reports.Made(), ::testing::ElementsAre(c.report));
  }
}

// The window's side never waits on a reader that takes nothing: the queue fills, and the log
// stops with one report. What it took before is written once the reader goes on.
TEST_F(EventLogTest, AReaderThatFallsTooFarBehindStopsTheLogWithOneReport) {
  written.gateOpen = false;
  StartWriter("-");
  const std::string line = LogLine(0, "(X= 007, Y= -003, Z= 000)");
  std::string accepted;
  for (std::size_t k = 0; k <= velmo::TLogQueue::kCapacity / line.size() + 1; ++k) {
    if (!writer.Add(line)) break;
    accepted += line;
  }
  // The writer holds the first line, still queued, in its write.
  EXPECT_GT(accepted.size() + line.size(), velmo::TLogQueue::kCapacity);
  EXPECT_LE(accepted.size(), velmo::TLogQueue::kCapacity);
  EXPECT_FALSE(writer.Add(line));
  ASSERT_TRUE(reports.WaitFor(1));
  written.OpenGate();
  writer.Finish();
  EXPECT_EQ(written.Text(), accepted);
  EXPECT_THAT(reports.Made(),
              ::testing::ElementsAre("velmo: cannot write the log to standard output: its reader "
                                     "fell 16 KiB behind; the log stops here"));
}

// The end waits a bounded time for a reader that takes nothing, and says the rest is lost. The
// writer's thread, stuck in its write meanwhile, frees what it holds once the write returns.
TEST_F(EventLogTest, AnEndWithTheReaderStalledIsBoundedAndReported) {
  written.gateOpen = false;
  StartWriter();
  log.DataChanged("never taken");
  writer.Finish();
  EXPECT_THAT(reports.Made(),
              ::testing::ElementsAre("velmo: cannot write the log file \"x.log\": its reader had "
                                     "not taken the last lines a second after the window closed; "
                                     "the log stops here"));
  written.OpenGate();
  EXPECT_TRUE(written.WaitUntilOutputGone());
  EXPECT_EQ(written.Text(), "0 data never taken\n");
  EXPECT_EQ(reports.Made().size(), 1u);
}

// The program's file, on the system the tests run on.
class LogFileTest : public ::testing::Test {
 protected:
  std::string Error(const velmo::TLogFile& file) {
    ui::TText message;
    file.AppendError(message);
    return std::string(message.View());
  }
  // The process number keeps test processes that run at the same time from sharing one file.
  std::string path = ::testing::TempDir() + "velmo_log_file_test." + std::to_string(getpid());
  void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(LogFileTest, AFileThatCannotBeOpenedSaysWhy) {
  velmo::TLogFile file;
  // The open fails because the directory is missing, and the system's own wording must still be at
  // hand afterwards.
  EXPECT_FALSE(file.Open("/nonexistent-directory/velmo.log"));
  EXPECT_EQ(Error(file), "No such file or directory");
}

TEST_F(LogFileTest, OpeningEmptiesTheFile) {
  // The older text is longer on purpose: if the file were only overwritten from the start, its
  // tail would remain. The temporary stream closes at the end of this statement.
  std::ofstream(path) << "an older record, longer than the new one\n";
  {
    velmo::TLogFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_TRUE(file.Write("new\n"));
  }
  EXPECT_EQ(ReadFile(path), "new\n");
}

TEST_F(LogFileTest, AFullDiskIsAFailedWrite) {
  velmo::TLogFile file;
  // On Linux this device opens normally and fails each write for lack of space. Write has to
  // report that itself, not leave the bytes in a buffer to fail later.
  ASSERT_TRUE(file.Open("/dev/full"));
  EXPECT_FALSE(file.Write("0 data line\n"));
  EXPECT_EQ(Error(file), "No space left on device");
}

// The program's own sequence, through the form and the fake DirectInput.
class LoggedFormTest : public VelmoFormTest {
 protected:
  void SetUp() override {
    fakeNow = 1000;
    log = std::make_unique<velmo::EventLog>(&FakeClock);
    ASSERT_TRUE(writer.Start(std::make_unique<TStringOutput>(written), "x.log", &Report));
    log->Start(writer);
    fakeNow = 1012;
    form = std::make_unique<velmo::TVelmoForm>(world.Runtime(), log.get());
    form->Created();
  }

  // What the log wrote, all of it.
  std::string Written() {
    writer.Finish();
    return written.Text();
  }

  TWritten written;
  velmo::TLogWriter writer;
  std::unique_ptr<velmo::EventLog> log;
};

TEST_F(LoggedFormTest, RecordsEveryChangeOfTheDataLineAndEveryBox) {
  fakeNow = 3040;
  Choose({false, true, true});
  PressCreateOrRelease();
  fakeNow = 3123;
  world.QueueState({7, -3, 0, {}});
  Tick();
  // The same line again is no change.
  fakeNow = 3206;
  world.QueueState({7, -3, 0, {}});
  Tick();
  fakeNow = 3289;
  world.Answer(Call::GetDeviceState, dinput::DIERR_NOTACQUIRED);
  world.Answer(Call::Acquire, dinput::DIERR_OTHERAPPHASPRIO);
  Tick();
  fakeNow = 4000;
  PressCreateOrRelease();
  fakeNow = 5000;
  Choose({true, false, true});
  world.Answer(Call::SetCooperativeLevel, dinput::DIERR_UNSUPPORTED);
  PressCreateOrRelease();
  ASSERT_EQ(Record().MessageBoxes.size(), 1u);

  EXPECT_EQ(Written(),
            "12 data Device not created. Choose settings and click \"Create Device\" then move "
            "mouse to see results\n"
            "2040 data \n"
            "2123 data (X= 007, Y= -003, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0\n"
            "2289 data Unacquired\n"
            "3000 data Device not created. Choose settings and click \"Create Device\" then move "
            "mouse to see results\n"
            "4000 box Mouse: SetCooperativeLevel() returned DIERR_UNSUPPORTED.\\r\\nFor security "
            "reasons, background exclusive mouse\\r\\naccess is not allowed.\n");
}

TEST_F(LoggedFormTest, RecordsTheFailureBoxBeforeTheWindowCloses) {
  fakeNow = 2000;
  world.Answer(Call::CreateDevice, dinput::DIERR_DEVICENOTREG);
  PressCreateOrRelease();
  EXPECT_TRUE(form->Destroyed());
  const std::string text = Written();
  EXPECT_NE(text.find("\n1000 box Mouse: CreateDevice() failed. The sample will now exit.\n"),
            std::string::npos)
      << text;
}

}  // namespace
