// The log the command line asks for, opened once nothing else can stop the start.
#pragma once

#include "window/event_log.h"
#include "window/log_writer.h"
#include "window/program_start.h"

namespace velmo {

// Opens the file or standard output at `path` and starts the log on it through the writer. A
// failure is told to the user; returns false when the program must end for it.
bool StartLog(EventLog& log, TLogWriter& writer, const char* path, const TStandardStreams& streams);

}  // namespace velmo
