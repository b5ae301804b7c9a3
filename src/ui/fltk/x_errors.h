// What the program does with the X server's complaints. An error answers one request of ours,
// often about a window another client has just closed: it is reported on one line and the
// program carries on. A lost connection is the end: one line, exit status 1, and nothing more
// is asked of the server, not even by the destructors that exit() would run.
#pragma once

namespace ui::fltk {

// For every X connection of the process: the window's and the mouse devices', whose own error
// traps stand in front of it while they are set.
void ReportXErrors();

}  // namespace ui::fltk
