#include "window/program_start.h"

#include <windows.h>

#include "ui/text.h"
#include "ui/win32/wide_text.h"
#include "window/split_command_line.h"

namespace velmo {

// Standard output is there only if whoever started the program gave it one: a program of the
// GUI subsystem gets no console.
TStandardStreams PrepareStandardStreams() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  return {true, output != nullptr && output != INVALID_HANDLE_VALUE};
}

namespace {

// Made at the program's start rather than at the first call: a local static would bring in the
// runtime's guard for a first call from two threads, and the exception machinery with it.
TSplitCommandLine arguments{{}};

}  // namespace

// The runtime's own arguments come in the ANSI code page, where a character it lacks becomes
// one that looks like it ("łog.log" is "log.log") or "?": a path the user gave may name another
// file or none. The command line itself is Unicode.
std::span<char* const> ProgramArguments(int, char**) {
  const wchar_t* wide = GetCommandLineW();
  ui::TText utf8;
  ui::win32::AppendUtf8(utf8, wide, lstrlenW(wide));
  arguments = TSplitCommandLine(utf8.View());
  return arguments.Arguments();
}

}  // namespace velmo
