/*
 * Opens the log's destination and attaches the log to it, or tells the user why that failed and
 * lets the answer decide whether the program goes on. The log keeps a pointer to `file` and a view
 * of `path`, so both must outlive its use.
 */
#include "window/log_start.h"

#include <cstring>
#include <string_view>

#include "ui/application.h"

namespace velmo {

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

bool StartLog(EventLog& log, TLogFile& file, const char* path, const TStandardStreams& streams) {
  const bool toStandardOutput = std::strcmp(path, "-") == 0;
  const bool opened =
      toStandardOutput ? streams.output && file.OpenStandardOutput() : file.Open(path);
  if (opened) {
    log.Start(file, path, &ui::TApplication::ReportProblem);
    return true;
  }
  ui::TText problem;
  if (toStandardOutput) {
    // No system error is added here, since the open may not even have been tried.
    problem.Assign("velmo: --log - writes to standard output, and the program has none");
  } else {
    problem.Assign("velmo: cannot write ");
    AppendLogTarget(problem, path);
    problem.Append(": "sv);
    file.AppendError(problem);
  }
  return ui::TApplication::ReportStartupProblem(problem.View());
}

}  // namespace velmo
