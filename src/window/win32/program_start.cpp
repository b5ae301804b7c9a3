#include "window/program_start.h"

#include <windows.h>

#include "win32/wide_text.h"
#include "window/split_command_line.h"

namespace velmo {

// Standard output is there only if whoever started the program gave it one: a program of the
// GUI subsystem gets no console.
TStandardStreams PrepareStandardStreams() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  return {true, output != nullptr && output != INVALID_HANDLE_VALUE};
}

}  // namespace velmo

// The program starts here, the linker's entry point, rather than in MinGW-w64's start-up code,
// which brings its own argument parsing, thread-local storage and relocation of imported data,
// a fifth of the exe, for nothing the program uses: msvcrt.dll makes itself ready as it is
// loaded, and the program uses none of the C runtime's streams, which exit() would flush.
// Nothing runs before this, so the program constructs nothing at namespace scope at run time;
// the size check holds it to that.
//
// The runtime's own arguments would come in the ANSI code page, where a character it lacks
// becomes one that looks like it ("łog.log" is "log.log") or "?": a path the user gave may name
// another file or none. The command line itself is Unicode.
extern "C" [[noreturn]] void VelmoStart() {
  const wchar_t* wide = GetCommandLineW();
  const win32::TUtf8Text utf8(wide, lstrlenW(wide));
  const velmo::TSplitCommandLine arguments(utf8.View());
  ExitProcess(static_cast<UINT>(velmo::RunProgram(arguments.Arguments())));
}
