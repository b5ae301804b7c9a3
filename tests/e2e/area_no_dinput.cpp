// Without DInput8.dll the window still opens, and asking for the mouse ends the program with a
// word to the user.
#include <windows.h>

#include "data_line_text.h"
#include "device_steps.h"
#include "message_box.h"
#include "session.h"
#include "settings_checks.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {

void RunNoDinputArea(TSession& session) {
  // The driver runs in the same Wine session as the program, so it sees what the program sees.
  HMODULE library = LoadLibraryA("DInput8.dll");
  if (library) FreeLibrary(library);
  if (!session.report.Check(!library, "DInput8.dll cannot be loaded in this run")) return;

  TVelmo velmo(session.velmoPath, session.report);
  const HWND form = velmo.Window();
  session.report.Equal("&Create Device", TextOf(ControlOf(form, kCreateDeviceButton)),
                       "button caption at start-up without DirectInput");
  session.report.Equal(kNoDevicePrompt, TextOf(ControlOf(form, kDataText)),
                       "data line at start-up without DirectInput");
  CheckSettingsShown(session.report, form, {true, true, true}, "start-up without DirectInput");

  PressDeviceButton(session, velmo, TPress::Click);
  const auto box = WaitForMessageBox(form);
  if (!session.report.Check(box.has_value(), "a message box comes up after Create")) return;
  CheckMouseBox(session.report, *box, "CreateDevice() failed. The sample will now exit.", true,
                "after Create without DirectInput");
  if (!session.report.Check(PressOk(session, *box), "OK closes the box")) return;
  CheckQuietExit(session.report, velmo, "OK on the failure");
}

}  // namespace e2e
