// The program's command line, as a shell user meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "program_log.h"
#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct TRun {
  std::optional<int> code;
  std::string output;
  std::string errors;
};

// Runs the program to its end and copies what it wrote before the process object goes. If the
// deadline passes, the code stays empty, which equals no expected number, so a hang fails the
// test; the destructor then ends the program.
TRun RunProgram(const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment,
                TStandardOutput output = TStandardOutput::Pipe) {
  std::vector<std::string> argv{VELMO_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  TChildProcess process(argv, environment, output);
  const std::optional<int> code = process.WaitForExit(kDeadlineMs);
  return {code, process.Output(), process.Errors()};
}

// None of these may need a display: they answer before the window would open.
TEST(CommandLineTest, HelpAndVersionPrintAndSucceed) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    // An empty value makes the child unset DISPLAY, so an answer here cannot have come through an
    // X server.
    const TRun run = RunProgram({option}, {"DISPLAY="});
    EXPECT_EQ(run.code, 0);
    EXPECT_FALSE(run.output.empty());
  }
  EXPECT_NE(Lowered(RunProgram({"--help"}, {"DISPLAY="}).output).find("--log"), std::string::npos);
}

// With no standard output the answer goes where a usage error would.
TEST(CommandLineTest, HelpAndVersionWithNoOutputGoToStandardError) {
  struct TCase {
    const char* option;
    std::string_view first;
  } const cases[] = {{"--help", "usage: velmo [--log FILE]\n"}, {"--version", "velmo "}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.option);
    const TRun run = RunProgram({c.option}, {"DISPLAY="}, TStandardOutput::Closed);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.errors.starts_with(c.first) && run.errors.ends_with("\n")) << run.errors;
  }
}

TEST(CommandLineTest, BadArgumentsPrintTheUsageAndExitTwo) {
  const std::string path = ::testing::TempDir() + "velmo-twice-" + std::to_string(getpid());
  // An unknown long option, an unknown short one, --log without its value, and --log given twice.
  // The process id in the path keeps concurrent runs of the tests apart.
  const std::vector<std::string> cases[] = {
      {"--frobnicate"}, {"-x"}, {"--log"}, {"--log", path + "-1", "--log", path + "-2"}};
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.back());
    const TRun run = RunProgram(arguments, {"DISPLAY="});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(Lowered(run.errors).find("usage"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.output.empty()) << run.output;
  }
}

// Covers DISPLAY being unset and DISPLAY naming a server that is not expected to exist; both must
// end alike.
TEST(CommandLineTest, NoDisplayIsOneLineAndExitOne) {
  for (const char* display : {"DISPLAY=", "DISPLAY=:99999"}) {
    SCOPED_TRACE(display);
    const TRun run = RunProgram({}, {display});
    EXPECT_EQ(run.code, 1);
    // Stops the test here because back() below needs a non-empty string. One newline in all, and
    // that at the very end, means exactly one complete line.
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(run.errors.back(), '\n');
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream read;
  read << file.rdbuf();
  return read.str();
}

TEST(CommandLineTest, ALogThatCannotBeOpenedIsAnErrorAtStart) {
  // With a working display, only the log can be what makes the start fail. The expected code is 2,
  // as for bad arguments, while a missing display gives 1.
  const TXServer server;
  struct Case {
    const char* path;
    TStandardOutput output;
    const char* said;  // part of the one line on standard error
  } const cases[] = {
      {"/nonexistent/velmo.log", TStandardOutput::Pipe,
       "\"/nonexistent/velmo.log\": No such file or directory"},
      // Nothing else may take descriptor 1 meanwhile, such as the X connection, where the log
      // would then go.
      {"-", TStandardOutput::Closed, "standard output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const TRun run = RunProgram({"--log", c.path}, {"DISPLAY=" + server.Name()}, c.output);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
  }
}

TEST(CommandLineTest, AStartThatFailsLeavesTheLogFileAsItWas) {
  const std::string path = ::testing::TempDir() + "velmo-kept-" + std::to_string(getpid());
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the program starts.
  std::ofstream(path) << "the record of an earlier run\n";
  const TRun run = RunProgram({"--log", path}, {"DISPLAY="});
  // Code 1 shows that the display stopped the start, not the log. The file must therefore not be
  // emptied before the display is known to open.
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(ReadFile(path), "the record of an earlier run\n");
  std::remove(path.c_str());
}

// The log goes, the window stays: one line on standard error tells which and why.
TEST(CommandLineTest, ALogThatCannotBeWrittenEndsWithOneLineAndTheWindowGoesOn) {
  struct Case {
    const char* path;
    TStandardOutput output;
    const char* said;
  } const cases[] = {
      {"/dev/full", TStandardOutput::Pipe, "\"/dev/full\": No space left on device"},
      // As "velmo --log - | head -n 1" leaves it once head has its line.
      {"-", TStandardOutput::ReaderGone, "standard output: Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const TXServer server;
    TVelmo velmo(server, {"--log", c.path}, c.output);
    // A reference, not a copy: the conditions and counts below see text that arrives later.
    const std::string& errors = velmo.Process().Errors();
    ASSERT_TRUE(velmo.WaitUntil([&] { return errors.find('\n') != std::string::npos; }))
        << "nothing said on standard error";
    EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    // More changes of the data line, which go unwritten and unsaid.
    ASSERT_TRUE(ChooseSettings(velmo, {false, true, true}));
    // The settings are nonexclusive, foreground and immediate, so a mouse at rest brings up the
    // still line. Seeing it in the window proves that the program still updates its controls after
    // losing the log.
    velmo.ClickControl("CreateDeviceButton");
    EXPECT_EQ(WaitForDeviceOpen(velmo), "");
    EXPECT_TRUE(velmo.WaitUntil([&] { return velmo.Control("DataText").caption == kStillLine; }))
        << velmo.Control("DataText").caption;
    // Counted again after the further changes: a failed write reported each time would give more
    // than one line.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }
}

TEST(CommandLineTest, ALogFileGetsTheLinesAsTheyHappen) {
  const TXServer server;
  const std::string path = ::testing::TempDir() + "velmo-log-" + std::to_string(getpid());
  // Declared outside the block because the process lives only inside it. Leaving the block ends
  // the program, and only then is the file removed.
  std::string text;
  {
    TChildProcess process({VELMO_PROGRAM, "--log", path}, {"DISPLAY=" + server.Name()});
    const long long deadline = NowMs() + kDeadlineMs;
    // The first line is flushed while the program runs, not at its end.
    while (text.find('\n') == std::string::npos && NowMs() < deadline && !process.WaitForExit(20)) {
      std::ifstream file(path);
      std::ostringstream read;
      read << file.rdbuf();
      text = read.str();
    }
    // The loop can end because the program did; a line written out at exit would not prove the
    // early flush.
    EXPECT_FALSE(process.Poll()) << "the program ended: " << process.Errors();
  }
  std::remove(path.c_str());
  // Without a newline, find gives npos and substr passes on the whole text, which the assertion
  // below prints if it does not parse.
  const auto line = ParseLogLine(text.substr(0, text.find('\n')));
  ASSERT_TRUE(line) << text;
  EXPECT_EQ(line->kind, "data");
  EXPECT_EQ(line->text, kNoDevicePrompt);
}

}  // namespace
}  // namespace linux_e2e
