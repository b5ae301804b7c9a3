// What the system hands the program at its start, made ready before anything opens a file.
#pragma once

#include <span>

namespace velmo {

struct TStandardStreams {
  // False when a closed one could not be stood in for: the program cannot start safely.
  bool ready = true;
  // Whether the program was given a standard output.
  bool output = true;
};

// On Linux, each of descriptors 0, 1 and 2 that is closed is opened on /dev/null, so that no
// file or connection the program opens later takes its place and gets what is meant for the
// standard streams; and SIGPIPE is ignored, so that a reader that goes away makes a write fail
// rather than ending the program.
TStandardStreams PrepareStandardStreams();

// The program from its start to its exit code, given the arguments after its name in UTF-8.
// Each platform's entry point calls it: on Windows with the command line as it was given, in
// Unicode.
int RunProgram(std::span<char* const> arguments);

}  // namespace velmo
