/*
 * Turns the arguments into one action for the program's start, reading from left to right. The
 * first argument that settles the action ends the reading, so "--help --bad" is help while "--bad
 * --help" is misuse. The result points into the argument strings, which must outlive it.
 */
#include "window/command_line.h"

#include <string_view>

namespace velmo {

const char kUsage[] =
    "usage: velmo [--log FILE]\n"
    "       velmo --help | --version\n"
    "\n"
    "Opens the system mouse through DirectInput 8 in the mode chosen in the window and shows\n"
    "its reading 12 times a second.\n"
    "\n"
    "  --log FILE  write every change of the data line and every message box to FILE\n"
    "              (\"-\": standard output), one line each as it happens\n"
    "  --help      print this and exit\n"
    "  --version   print the version and exit\n";

const char kVersion[] = "velmo " VELMO_VERSION "\n";

CommandLine ParseCommandLine(std::span<char* const> arguments) {
  CommandLine line;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string_view argument = arguments[k];
    if (argument == "--help") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (argument == "--log") {
      if (k + 1 == arguments.size()) {
        line.action = CommandLine::Action::Misuse;
        line.problem = "--log needs a file name";
        return line;
      }
      // Two would leave the user guessing which one holds the record.
      if (line.logPath) {
        line.action = CommandLine::Action::Misuse;
        line.problem = "--log is given more than once";
        return line;
      }
      // The next argument is taken as it stands, even when it looks like an option: "--log --help"
      // logs to a file called "--help".
      line.logPath = arguments[++k];
      continue;
    }
    line.action = CommandLine::Action::Misuse;
    line.problem = "unknown argument";
    // The other misuses leave this a null view, so AppendProblem adds no quotes for them.
    line.argument = argument;
    return line;
  }
  return line;
}

}  // namespace velmo
