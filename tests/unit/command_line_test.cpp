#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/command_line.h"

namespace {

using Action = velmo::CommandLine::Action;

struct Case {
  std::vector<std::string> arguments;
  Action action;
  const char* logPath;  // expected, or null for none
};

velmo::CommandLine Parse(std::vector<std::string> arguments) {
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  velmo::CommandLine line = velmo::ParseCommandLine(pointers);
  // The path points into the arguments, which go with this function: keep a copy.
  static std::string keptPath;
  if (line.logPath) {
    keptPath = line.logPath;
    line.logPath = keptPath.c_str();
  }
  return line;
}

std::string Problem(const velmo::CommandLine& line) {
  struct {
    std::string text;
    void Append(std::string_view piece) { text += piece; }
  } out;
  velmo::AppendProblem(out, line);
  return out.text;
}

TEST(CommandLineTest, ReadsTheOptionsTheProgramKnows) {
  const Case cases[] = {
      {{}, Action::Run, nullptr},
      {{"--log", "velmo.log"}, Action::Run, "velmo.log"},
      {{"--log", "-"}, Action::Run, "-"},
      {{"--log", "first", "--log", "second"}, Action::Run, "second"},
      {{"--help"}, Action::Help, nullptr},
      {{"--version"}, Action::Version, nullptr},
      {{"--log", "x", "--version"}, Action::Version, "x"},
      {{"--log"}, Action::Misuse, nullptr},
      {{"--frobnicate"}, Action::Misuse, nullptr},
      {{"velmo.log"}, Action::Misuse, nullptr},
      {{"--help", "--frobnicate"}, Action::Help, nullptr},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    const velmo::CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_STREQ(line.logPath, c.logPath) << shown;
    EXPECT_EQ(line.problem.empty(), c.action != Action::Misuse) << shown;
  }
}

TEST(CommandLineTest, SaysWhatWasWrong) {
  EXPECT_EQ(Problem(Parse({"--log"})), "--log needs a file name");
  EXPECT_EQ(Problem(Parse({"-x"})), "unknown argument \"-x\"");
  EXPECT_EQ(Problem(Parse({""})), "unknown argument \"\"");
}

}  // namespace
