// The window as it starts, and the settings chosen with the mouse.
#include <string>

#include "data_line_text.h"
#include "layout_checks.h"
#include "session.h"
#include "settings_checks.h"
#include "text_extent.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {
namespace {

void CheckStartTexts(TReport& report, HWND form) {
  report.Equal("&Create Device", TextOf(ControlOf(form, kCreateDeviceButton)),
               "Create button caption at start-up");
  report.Equal(kNoDevicePrompt, TextOf(ControlOf(form, kDataText)), "data line at start-up");
  report.Equal("HelpTextLabel", TextOf(ControlOf(form, kHelpTextLabel)),
               "top-right label at start-up");
  CheckDataLineDrawn(report, form);
}

struct TClick {
  TControlIndex group;
  bool first;
  const char* item;
};

// One item at a time, in an order that visits all eight combinations and ends where it began.
constexpr TClick kClicks[] = {
    {kCooperativeLevelGroup, false, "Nonexclusive"}, {kDataStyleGroup, false, "Buffered"},
    {kBackgroundGroup, false, "Background"},         {kDataStyleGroup, true, "Immediate"},
    {kCooperativeLevelGroup, true, "Exclusive"},     {kDataStyleGroup, false, "Buffered"},
    {kBackgroundGroup, true, "Foreground"},          {kDataStyleGroup, true, "Immediate"},
};

void Choose(TSettings& settings, const TClick& click) {
  switch (click.group) {
    case kCooperativeLevelGroup:
      settings.exclusive = click.first;
      break;
    case kBackgroundGroup:
      settings.foreground = click.first;
      break;
    default:
      settings.immediate = click.first;
  }
}

void ClickThroughSettings(TSession& session, HWND form) {
  TSettings settings{true, true, true};
  for (const TClick& click : kClicks) {
    session.input.Click(CenterOf(ChoiceItem(form, click.group, click.first)));
    Choose(settings, click);
    CheckSettingsShown(session.report, form, settings, std::string("a click on ") + click.item);
  }
}

void ClickEmptyBehaviorBox(TSession& session, HWND form) {
  const RECT box = ScreenRectOf(ControlOf(form, kBehaviorBox));
  const RECT label = ScreenRectOf(ControlOf(form, kBehaviorLabel));
  const POINT empty{box.right - 12, box.bottom - 12};
  if (!session.report.Check(!PtInRect(&label, empty), "the behaviour box has room below its text"))
    return;
  session.input.Click(empty);
  // Shown at once, the settings of before would pass before the program had seen the click. A
  // click on an item after it is handled after it: once that one shows, so has the first.
  session.input.Click(CenterOf(ChoiceItem(form, kCooperativeLevelGroup, false)));
  CheckSettingsShown(session.report, form, {false, true, true},
                     "a click on the empty part of the behaviour box, then one on Nonexclusive");
}

}  // namespace

void RunWindowArea(TSession& session) {
  TVelmo velmo(session.velmoPath, session.report);
  HWND form = velmo.Window();
  const int dpi = ScreenDpi();
  session.report.Equal(96, dpi, "screen density of this run");
  CheckFrame(session.report, form, dpi);
  CheckDesignPosition(session.report, form);
  CheckControls(session.report, form, dpi);
  CheckStartTexts(session.report, form);
  CheckSettingsShown(session.report, form, {true, true, true}, "start-up");
  ClickThroughSettings(session, form);
  ClickEmptyBehaviorBox(session, form);
}

}  // namespace e2e
