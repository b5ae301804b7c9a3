// A handler that throws, under Wine's user32: the backend's window procedures stop the exception
// there, the form ends through its OnDestroy as when it is closed, and the run's exit code says
// it failed. Nothing in velmo.exe can be made to throw from outside without a hook of its own, so
// the driver builds a form of the same backend in its own process and makes its handlers throw.
// Were an exception to unwind into user32, the 32-bit driver would end on the spot and leave no
// result.
#include <windows.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "session.h"
#include "ui/application.h"
#include "ui/win32/control_ids.h"

namespace e2e {
namespace {

constexpr int kButton = 0;
constexpr int kBox = 1;
constexpr unsigned kTimer = 0;

const ui::TFormSpec kForm{
    "Throwing",
    100,
    100,
    200,
    120,
    "MS Sans Serif",
    -11,
    {
        {"Button", ui::TControlKind::Button, "", {8, 8, 75, 25}, "Throw", {}, 0},
        {"Box", ui::TControlKind::GroupBox, "", {8, 40, 180, 70}, "Box", {}, 1},
    },
};

enum class TThrowIn { ButtonClick, BoxClick, TimerMessage, DestroyAfterClick };

struct TCase {
  const char* name;
  TThrowIn where;
};

constexpr TCase kCases[] = {
    // Reached through the form's window procedure: the button tells its parent.
    {"a button's OnClick", TThrowIn::ButtonClick},
    // Reached through the subclass procedure of the box's own window.
    {"a group box's OnClick", TThrowIn::BoxClick},
    {"a WM_TIMER handler", TThrowIn::TimerMessage},
    {"OnDestroy, after OnClick threw", TThrowIn::DestroyAfterClick},
};

HWND ChildWindow(HWND form, int index) {
  return GetDlgItem(form, ui::win32::ControlId(index));
}

void RunCase(TSession& session, const TCase& c) {
  ui::TApplication application;
  ui::TForm& form = application.CreateForm<ui::TForm>(kForm);
  HWND window = static_cast<HWND>(form.Handle());
  int destroyed = 0;
  form.OnDestroy = [&] {
    ++destroyed;
    form.KillTimer(kTimer);
    if (c.where == TThrowIn::DestroyAfterClick) throw std::runtime_error("in OnDestroy");
  };
  const auto fail = [] { throw std::runtime_error("in a handler"); };
  form.Find<ui::TButton>("Button").OnClick = fail;
  form.Find<ui::TGroupBox>("Box").OnClick = fail;
  form.BindMessage(WM_TIMER, [&](const ui::TMessage&) { fail(); });

  switch (c.where) {
    case TThrowIn::ButtonClick:
    case TThrowIn::DestroyAfterClick:
      PostMessageA(ChildWindow(window, kButton), BM_CLICK, 0, 0);
      break;
    case TThrowIn::BoxClick: {
      const LPARAM inside = MAKELPARAM(20, 30);
      PostMessageA(ChildWindow(window, kBox), WM_LBUTTONDOWN, MK_LBUTTON, inside);
      PostMessageA(ChildWindow(window, kBox), WM_LBUTTONUP, 0, inside);
      break;
    }
    case TThrowIn::TimerMessage:
      form.SetTimer(kTimer, 10);
      break;
  }
  const int exitCode = application.Run();
  const std::string in = std::string(" after a throw in ") + c.name;
  session.report.Equal(EXIT_FAILURE, exitCode, "the run's exit code" + in);
  session.report.Equal(1, destroyed, "OnDestroy ran once" + in);
  session.report.Check(form.Destroyed() && !IsWindow(window), "the window is gone" + in);
}

}  // namespace

void RunFailureArea(TSession& session) {
  for (const TCase& c : kCases) RunCase(session, c);
}

}  // namespace e2e
