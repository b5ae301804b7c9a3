// What the program is asked to do by its arguments.
#pragma once

#include <span>
#include <string_view>

namespace velmo {

struct CommandLine {
  enum class Action { Run, Help, Version, Misuse };
  Action action = Action::Run;
  const char* logPath = nullptr;  // --log FILE, else none
  // For Misuse: what was wrong, and the argument it was wrong about, if any.
  std::string_view problem;
  std::string_view argument;
};

// The problem of a misuse in a sentence for the user, to any output with Append(string_view):
// "--log needs a file name", "unknown argument \"-x\"".
template <class Out>
void AppendProblem(Out& out, const CommandLine& line) {
  out.Append(line.problem);
  // No argument is a null view; an empty one is an argument all the same.
  if (line.argument.data() == nullptr) return;
  out.Append(" \"");
  out.Append(line.argument);
  out.Append("\"");
}

// The arguments after the program's name.
CommandLine ParseCommandLine(std::span<char* const> arguments);

extern const char kUsage[];
extern const char kVersion[];

}  // namespace velmo
