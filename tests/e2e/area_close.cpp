// Every way out ends the program, and ends it well.
#include <string>

#include "session.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {
namespace {

void ClickExit(TSession& session, const TVelmo& velmo) {
  session.input.Click(CenterOf(ControlOf(velmo.Window(), kExitButton)));
}

void ClickCloseBox(TSession& session, const TVelmo& velmo) {
  session.input.Click(CloseBoxOf(velmo.Window()));
}

// Keys go to whichever window has the focus, so the program's window must be active before Alt+F4
// is sent; otherwise the wait ends in TAbort and no key is pressed.
void PressAltF4(TSession& session, const TVelmo& velmo) {
  if (!velmo.WaitUntilActive()) throw TAbort("the window never became the active one");
  session.input.Key("alt+F4");
}

// The name starts one report line and ends the other: "Alt+F4 ends the program", "exit code after
// Alt+F4".
struct TWayOut {
  const char* name;
  void (*take)(TSession&, const TVelmo&);
};

constexpr TWayOut kWaysOut[] = {
    {"a click on Exit", ClickExit},
    {"a click on the close box", ClickCloseBox},
    {"Alt+F4", PressAltF4},
};

}  // namespace

void RunCloseArea(TSession& session) {
  for (const TWayOut& way : kWaysOut) {
    // Each way out needs a process of its own, as the one before has ended its program.
    TVelmo velmo(session.velmoPath, session.report);
    way.take(session, velmo);
    const auto exitCode = velmo.WaitForExit();
    // The code is compared with 0 only when there is one; a program that did not end leaves the
    // optional empty.
    if (session.report.Check(exitCode.has_value(), std::string(way.name) + " ends the program"))
      session.report.Equal(0, *exitCode, std::string("exit code after ") + way.name);
  }
}

}  // namespace e2e
