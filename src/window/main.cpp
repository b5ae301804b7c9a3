/*
 * Reads the command line, answers help, version and misuse at once, and otherwise sets up the log
 * and runs the window. Exit code 2 stands for misuse or a log failure that ends the start; a
 * normal run returns what the application gives.
 */
#include <cstdio>
#include <span>
#include <string_view>

#include "dinput/runtime.h"
#include "ui/application.h"
#include "ui/text.h"
#include "window/command_line.h"
#include "window/event_log.h"
#include "window/velmo_form.h"

namespace {

struct TErrorOut {
  void Append(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }
};

}  // namespace

int main(int argc, char** argv) {
  // With an argc of 0 the count is 0 rather than -1, which would turn into a huge size.
  const velmo::CommandLine commandLine =
      velmo::ParseCommandLine(std::span<char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
  switch (commandLine.action) {
    case velmo::CommandLine::Action::Help:
      std::fputs(velmo::kUsage, stdout);
      return 0;
    case velmo::CommandLine::Action::Version:
      std::fputs(velmo::kVersion, stdout);
      return 0;
    case velmo::CommandLine::Action::Misuse: {
      TErrorOut error;
      error.Append("velmo: ");
      velmo::AppendProblem(error, commandLine);
      error.Append("\n\n");
      std::fputs(velmo::kUsage, stderr);
      return 2;
    }
    case velmo::CommandLine::Action::Run:
      break;
  }

  // Declared before the application, so that it is destroyed after it: the form is given its
  // address.
  velmo::EventLog log;
  if (commandLine.logPath && !log.Open(commandLine.logPath)) {
    ui::TText problem("velmo: cannot write the log file \"");
    problem.Append(commandLine.logPath);
    problem.Append("\"");
    if (!ui::TApplication::ReportStartupProblem(problem.View())) return 2;
  }

  ui::TApplication application;
  // A runtime without its create function does not stop the start; opening the mouse then returns
  // DIERR_NOTFOUND.
  const dinput::Runtime directInput = dinput::LoadRuntime();
  application.CreateForm<velmo::TVelmoForm>(directInput, &log);
  return application.Run();
}
