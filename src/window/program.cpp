#include <string_view>

#include "dinput/runtime.h"
#include "ui/application.h"
#include "ui/text.h"
#include "window/command_line.h"
#include "window/event_log.h"
#include "window/log_file.h"
#include "window/log_start.h"
#include "window/log_writer.h"
#include "window/program_start.h"
#include "window/velmo_form.h"

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

namespace velmo {

int RunProgram(std::span<char* const> arguments) {
  const TStandardStreams streams = PrepareStandardStreams();
  if (!streams.ready) {
    ui::TApplication::ReportStartupProblem(
        "velmo: cannot open /dev/null for a closed standard stream");
    return 2;
  }
  const CommandLine commandLine = ParseCommandLine(arguments);
  switch (commandLine.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version: {
      const std::string_view answer =
          commandLine.action == CommandLine::Action::Help ? kUsage : kVersion;
      // Written as the log is, byte for byte: on Windows without the C runtime's streams, which
      // would bring their start-up into the program and make each LF a CR LF.
      TLogFile output;
      if (streams.output && output.OpenStandardOutput())
        output.Write(answer);
      else
        ui::TApplication::ShowAnswer(answer);
      return 0;
    }
    case CommandLine::Action::Misuse: {
      ui::TText problem("velmo: ");
      AppendProblem(problem, commandLine);
      problem.Append("\n\n"sv);
      // The usage's own last line break is the report's.
      const std::string_view usage = kUsage;
      problem.Append({usage.data(), usage.size() - 1});
      ui::TApplication::ReportStartupProblem(problem.View());
      return 2;
    }
    case CommandLine::Action::Run:
      break;
  }

  // Outlive the form, which writes to them to its end; the writer, last, then waits a bounded time
  // for its reader to take the lines still queued.
  TLogWriter logWriter;
  EventLog log;
  // Everything that can stop the start comes before the log, which empties the file it opens.
  ui::TApplication application;
  const dinput::Runtime directInput = dinput::LoadRuntime();
  if (commandLine.logPath && !StartLog(log, logWriter, commandLine.logPath, streams)) return 2;
  application.CreateForm<TVelmoForm>(directInput, &log);
  return application.Run();
}

}  // namespace velmo
