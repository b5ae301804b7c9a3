/*
 * Checks the record of what the program shows, from the text of one line up to the whole program's
 * sequence. The first tests format lines into a string; the next put an EventLog on an output held
 * in memory that can be made to fail; then TLogFile is tried on real files; and the last drive the
 * form with the log attached. Time comes from fakeNow and failures go to reports, both globals
 * shared by the tests, so the fixtures set what they depend on before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "velmo_form_fixture.h"
#include "window/event_log.h"
#include "window/log_file.h"
#include "window/log_line.h"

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

// An output that keeps what it is given, and refuses every write from a chosen one on.
class TStringOutput final : public velmo::TLogOutput {
 public:
  // The attempt is counted before it is judged: with failingWrite at 2 the first write is kept,
  // the second is refused and leaves the text as it was, and writes stands at 2.
  bool Write(std::string_view bytes) override {
    ++writes;
    if (writes >= failingWrite) return false;
    text += bytes;
    return true;
  }
  void AppendError(ui::TText& message) const override { message.Append("Disk full"); }

  std::string text;
  int writes = 0;
  // Too high to be reached, so writes succeed unless a test lowers it.
  int failingWrite = 1 << 30;
};

std::vector<std::string> reports;
// Runs while a report is made, as the program's timers go on behind a box.
std::function<void()> whileReporting;
void Report(std::string_view text) {
  // The report is stored before the callback runs, so one caused by the callback would appear as a
  // second entry.
  reports.emplace_back(text);
  if (whileReporting) whileReporting();
}

class EventLogTest : public ::testing::Test {
 protected:
  // Only the globals need resetting; GoogleTest makes a new fixture, with a new log and output,
  // for each test.
  void SetUp() override {
    reports.clear();
    whileReporting = nullptr;
    fakeNow = 0;
  }
  // The callback may refer to a test's local objects, so it must not outlive a test that ends
  // early.
  void TearDown() override { whileReporting = nullptr; }

  velmo::EventLog log{&FakeClock};
  TStringOutput output;
};

// Nothing is saved up for later: the line given before Start does not appear once the log has an
// output.
TEST_F(EventLogTest, RecordsNothingBeforeItIsStarted) {
  log.DataChanged("before");
  log.Start(output, "x.log", &Report);
  log.DataChanged("after");
  EXPECT_EQ(output.text, "0 data after\n");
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
    reports.clear();
    velmo::EventLog caseLog(&FakeClock);
    TStringOutput caseOutput;
    // The first line goes through and the box line is the one refused.
    caseOutput.failingWrite = 2;
    caseLog.Start(caseOutput, c.path, &Report);
    caseLog.DataChanged("kept");
    // A line logged while the report is up is not tried again, nor reported again.
    whileReporting = [&] { caseLog.DataChanged("during the report"); };
    caseLog.BoxShown("Mouse", "refused");
    whileReporting = nullptr;
    caseLog.DataChanged("after");
    EXPECT_EQ(caseOutput.text, "0 data kept\n");
    // Two attempts in all: neither the line logged during the report nor the one after it reached
    // the output.
    EXPECT_EQ(caseOutput.writes, 2);
    EXPECT_THAT(reports, ::testing::ElementsAre(c.report));
  }
}

TEST_F(EventLogTest, WritesEachLineWhole) {
  log.Start(output, "x.log", &Report);
  log.DataChanged("one");
  log.BoxShown("Mouse", "two\r\nlines");
  // Two records make exactly two writes, so a refused write cannot leave part of a line made by
  // earlier pieces.
  EXPECT_EQ(output.writes, 2);
  EXPECT_EQ(output.text, "0 data one\n0 box Mouse: two\\r\\nlines\n");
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
    // The log starts at 1000 and the form is created at 1012, so the form's first line must read
    // 12: times count from the start of the log, not from the clock's zero.
    fakeNow = 1000;
    log = std::make_unique<velmo::EventLog>(&FakeClock);
    log->Start(output, "x.log", &Report);
    fakeNow = 1012;
    form = std::make_unique<velmo::TVelmoForm>(world.Runtime(), log.get());
    form->Created();
  }

  TStringOutput output;
  std::unique_ptr<velmo::EventLog> log;
};

// Each expected time is fakeNow less 1000. The press at 3040 empties the data line, which counts
// as a change and gives "2040 data" with no text. The tick at 3206 repeats the same state and adds
// nothing. The refusal at 5000 adds only its box, because the prompt shown since the release is
// still the same.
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
  // The read reports a lost mouse and the attempt to get it back is refused too, which is what
  // brings up Unacquired.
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

  EXPECT_EQ(output.text,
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
  const std::string& written = output.text;
  // The line break in front makes the match begin at the start of a line, so 1000 is the whole
  // time, from 2000 - 1000. Searching leaves the data lines around the box open.
  EXPECT_NE(written.find("\n1000 box Mouse: CreateDevice() failed. The sample will now exit.\n"),
            std::string::npos)
      << written;
}

}  // namespace
