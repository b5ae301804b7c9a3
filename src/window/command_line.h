// What the program is asked to do by its arguments.
#pragma once

#include <span>
#include <string>

namespace velmo {

struct CommandLine {
  enum class Action { Run, Help, Version, Misuse };
  Action action = Action::Run;
  const char* logPath = nullptr;  // --log FILE, else none
  std::string problem;            // for Misuse: what was wrong, in a sentence for the user
};

// The arguments after the program's name.
CommandLine ParseCommandLine(std::span<char* const> arguments);

extern const char kUsage[];
extern const char kVersion[];

}  // namespace velmo
