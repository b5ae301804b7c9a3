// On a denser screen the window and everything in it grow in proportion.
#include "layout_checks.h"
#include "session.h"
#include "settings_checks.h"
#include "text_extent.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {

void RunDpiArea(TSession& session) {
  const int dpi = ScreenDpi();
  if (!session.report.Equal(144, dpi, "screen density of this run")) return;
  TVelmo velmo(session.velmoPath, session.report);
  HWND form = velmo.Window();
  CheckFrame(session.report, form, dpi);
  CheckDesignPosition(session.report, form);
  CheckControls(session.report, form, dpi);
  CheckDataLineDrawn(session.report, form);
  CheckSettingsShown(session.report, form, {true, true, true}, "start-up");
  // Clicks land where the scaled items are.
  session.input.Click(CenterOf(ChoiceItem(form, kBackgroundGroup, false)));
  CheckSettingsShown(session.report, form, {true, false, true}, "a click on Background");
}

}  // namespace e2e
