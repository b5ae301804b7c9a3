#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/command_line.h"
#include "window/split_command_line.h"

namespace {

using Action = velmo::CommandLine::Action;

struct Case {
  std::vector<std::string> arguments;
  Action action;
  const char* logPath;  // expected, or null for none
};

// Takes its own copy of the vector, so that data() yields writable characters; the pointers stay
// good because neither vector nor strings change before the parse.
velmo::CommandLine Parse(std::vector<std::string> arguments) {
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  velmo::CommandLine line = velmo::ParseCommandLine(pointers);
  // The path points into the arguments, which go with this function: keep a copy.
  static std::string keptPath;
  // A null path stays null: building a string from it would be undefined, and the tests tell null
  // from an empty path.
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
  // A second --log is misuse even with the same name, and the first path stays: first, second
  // gives "first". An unknown argument after --help does not turn Help into Misuse.
  const Case cases[] = {
      {{}, Action::Run, nullptr},
      {{"--log", "velmo.log"}, Action::Run, "velmo.log"},
      {{"--log", "-"}, Action::Run, "-"},
      {{"--log", "first", "--log", "second"}, Action::Misuse, "first"},
      {{"--log", "same", "--log", "same"}, Action::Misuse, "same"},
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
    // EXPECT_STREQ takes two null pointers as equal and a null as different from "".
    EXPECT_STREQ(line.logPath, c.logPath) << shown;
    EXPECT_EQ(line.problem.empty(), c.action != Action::Misuse) << shown;
  }
}

TEST(CommandLineTest, SaysWhatWasWrong) {
  EXPECT_EQ(Problem(Parse({"--log"})), "--log needs a file name");
  EXPECT_EQ(Problem(Parse({"-x"})), "unknown argument \"-x\"");
  EXPECT_EQ(Problem(Parse({""})), "unknown argument \"\"");
  EXPECT_EQ(Problem(Parse({"--log", "a", "--log", "b"})), "--log is given more than once");
}

std::vector<std::string> Split(std::string_view commandLine) {
  // The arguments are copied into strings before split ends, so the result does not depend on its
  // lifetime.
  const velmo::TSplitCommandLine split(commandLine);
  std::vector<std::string> arguments;
  for (const char* argument : split.Arguments()) arguments.emplace_back(argument);
  return arguments;
}

TEST(SplitCommandLineTest, CutsAsTheWindowsRuntimeDoes) {
  struct SplitCase {
    std::string_view line;
    std::vector<std::string> arguments;  // after the program's name
  } const cases[] = {
      {"", {}},
      {"velmo.exe", {}},
      {"velmo.exe   ", {}},
      {"velmo.exe --log x.log", {"--log", "x.log"}},
      {"velmo.exe\t--log \t x.log ", {"--log", "x.log"}},
      // The program's name: quotes close it, backslashes are part of it. A quoted name ends at
      // its closing quote, and what follows starts the arguments, a space or none.
      {"\"C:\\Program Files\\velmo.exe\" -x", {"-x"}},
      {"C:\\velmo\\velmo.exe\\\" a", {"a"}},
      {"\"velmo.exe\"tail a", {"tail", "a"}},
      {"\"velmo.exe\"--log x", {"--log", "x"}},
      {"\"velmo.exe\"\"a b\" c", {"a b", "c"}},
      {"\"velmo.exe\" ", {}},
      {"\"velmo.exe --log x", {}},
      {"v \"a b c\" d e", {"a b c", "d", "e"}},
      {"v \"ab\\\"c\" \"\\\\\" d", {"ab\"c", "\\", "d"}},
      {"v a\\\\\\b d\"e f\"g h", {"a\\\\\\b", "de fg", "h"}},
      {"v a\\\\\\\"b c d", {"a\\\"b", "c", "d"}},
      {"v a\\\\\\\\\"b c\" d e", {"a\\\\b c", "d", "e"}},
      {"v a\"b\"\" c d", {"ab\" c d"}},
      {"v \"\" \"\"\"\"\"\"", {"", "\"\""}},
      {"v \"unclosed quote", {"unclosed quote"}},
      {"v trailing\\", {"trailing\\"}},
      // UTF-8 goes through as it is.
      {"v --log \xc5\x82og.log \"\xce\xa9mega \xd0\xb6.log\"",
       {"--log", "\xc5\x82og.log", "\xce\xa9mega \xd0\xb6.log"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.line), c.arguments) << c.line;
}

}  // namespace
