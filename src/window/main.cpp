#include <cstdio>
#include <span>
#include <string>

#include "dinput/runtime.h"
#include "ui/application.h"
#include "window/command_line.h"
#include "window/event_log.h"
#include "window/velmo_form.h"

int main(int argc, char** argv) {
  const velmo::CommandLine commandLine =
      velmo::ParseCommandLine(std::span<char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
  switch (commandLine.action) {
    case velmo::CommandLine::Action::Help:
      std::fputs(velmo::kUsage, stdout);
      return 0;
    case velmo::CommandLine::Action::Version:
      std::fputs(velmo::kVersion, stdout);
      return 0;
    case velmo::CommandLine::Action::Misuse:
      std::fputs(("velmo: " + commandLine.problem + "\n\n").c_str(), stderr);
      std::fputs(velmo::kUsage, stderr);
      return 2;
    case velmo::CommandLine::Action::Run:
      break;
  }

  velmo::EventLog log;
  if (commandLine.logPath && !log.Open(commandLine.logPath)) {
    const std::string problem =
        std::string("velmo: cannot write the log file \"") + commandLine.logPath + "\"";
    if (!ui::TApplication::ReportStartupProblem(problem)) return 2;
  }

  ui::TApplication application;
  const dinput::Runtime directInput = dinput::LoadRuntime();
  application.CreateForm<velmo::TVelmoForm>(directInput, &log);
  return application.Run();
}
