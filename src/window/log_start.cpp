#include "window/log_start.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "ui/application.h"
#include "window/log_file.h"

namespace velmo {

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

bool StartLog(EventLog& log, TLogWriter& writer, const char* path,
              const TStandardStreams& streams) {
  const bool toStandardOutput = std::strcmp(path, "-") == 0;
  auto file = std::make_unique<TLogFile>();
  const bool opened =
      toStandardOutput ? streams.output && file->OpenStandardOutput() : file->Open(path);
  if (opened) {
    if (writer.Start(std::move(file), path, &ui::TApplication::ReportProblem)) {
      log.Start(writer);
      return true;
    }
    return ui::TApplication::ReportStartupProblem(
        "velmo: the system gives no thread to write the log on");
  }
  ui::TText problem;
  if (toStandardOutput) {
    problem.Assign("velmo: --log - writes to standard output, and the program has none");
  } else {
    problem.Assign("velmo: cannot write ");
    AppendLogTarget(problem, path);
    problem.Append(": "sv);
    file->AppendError(problem);
  }
  return ui::TApplication::ReportStartupProblem(problem.View());
}

}  // namespace velmo
