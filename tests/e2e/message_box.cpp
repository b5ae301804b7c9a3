/*
 * Finds a visible dialog with a given owner among the top-level windows, reads its parts into a
 * TMessageBoxView, and checks or dismisses it. EnumWindows picks the box and EnumChildWindows then
 * fills the view, a snapshot whose handles are of use only while the box is up. WaitForMessageBox
 * repeats that lookup until buttons appear, and CheckQuietExit watches for a box and for the end
 * of the process in one loop.
 */
#include "message_box.h"

#include "wait.h"
#include "window_query.h"

namespace e2e {
namespace {

// The ID that the system gives the text of a message box.
constexpr int kMessageTextId = 0xFFFF;

// Carries the criteria into the enumeration and the result out of it; found must start as null,
// which is how a miss is told.
struct TOwnedSearch {
  HWND owner;
  HWND found;
  DWORD processId = 0;  // any, if 0
};

BOOL CALLBACK FindOwnedDialog(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<TOwnedSearch*>(search);
  DWORD processId = 0;
  // If no process is asked for, the local ID stays 0 and equals the 0 in the search, so one
  // comparison below serves both cases.
  if (s.processId != 0) GetWindowThreadProcessId(window, &processId);
  if (GetWindow(window, GW_OWNER) == s.owner && processId == s.processId &&
      IsWindowVisible(window) && IsClass(window, "#32770")) {
    s.found = window;
    // Ends the enumeration, so the first match is the one reported.
    return FALSE;
  }
  return TRUE;
}

// Returns TRUE on every path, because FALSE would end the enumeration before the remaining parts
// are read.
BOOL CALLBACK ReadPart(HWND part, LPARAM view) {
  auto& v = *reinterpret_cast<TMessageBoxView*>(view);
  if (!IsWindowVisible(part)) return TRUE;
  if (IsClass(part, "Button")) {
    v.buttons.push_back(part);
  } else if (IsClass(part, "Static")) {
    // Where a box has no icon, the system may still keep an empty or hidden icon control.
    if ((StyleOf(part) & SS_TYPEMASK) == SS_ICON && Ask(part, STM_GETICON) != 0) v.icon = true;
    if (GetDlgCtrlID(part) == kMessageTextId) v.text = TextOf(part);
  }
  return TRUE;
}

std::optional<TMessageBoxView> ReadMessageBox(TOwnedSearch search) {
  EnumWindows(FindOwnedDialog, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return std::nullopt;
  TMessageBoxView view{search.found, TextOf(search.found), "", false, {}};
  EnumChildWindows(search.found, ReadPart, reinterpret_cast<LPARAM>(&view));
  return view;
}

}  // namespace

std::optional<TMessageBoxView> MessageBoxOf(HWND owner) {
  return ReadMessageBox({owner, nullptr});
}

std::optional<TMessageBoxView> UnownedMessageBoxOf(DWORD processId) {
  return ReadMessageBox({nullptr, nullptr, processId});
}

std::optional<TMessageBoxView> WaitForMessageBox(HWND owner) {
  std::optional<TMessageBoxView> box;
  // The box is shown before its parts are all in place.
  WaitUntil([&] { return (box = MessageBoxOf(owner)) && !box->buttons.empty(); });
  // At the deadline this is what the last look found, which may be a box that still has no
  // buttons.
  return box;
}

void CheckMouseBox(TReport& report, const TMessageBoxView& box, std::string_view text, bool icon,
                   std::string_view context) {
  const std::string of = " of the message box " + std::string(context);
  report.Equal("Mouse", box.caption, "caption" + of);
  report.Equal(text, box.text, "text" + of);
  report.Check(box.icon == icon, std::string(icon ? "an icon" : "no icon") + of);
  // The caption of the button is read only if there is exactly one, as front() needs a vector that
  // is not empty.
  if (report.Equal(1, static_cast<long long>(box.buttons.size()), "number of buttons" + of))
    report.Equal("OK", TextOf(box.buttons.front()), "the button" + of);
}

bool PressOk(TSession& session, const TMessageBoxView& box) {
  if (box.buttons.empty()) return false;
  session.input.Click(CenterOf(box.buttons.front()));
  // The click is real input that the program handles in its own time, so the window is polled
  // until it is gone.
  return WaitUntil([&] { return !IsWindow(box.window); });
}

void CheckQuietExit(TReport& report, TVelmo& velmo, std::string_view after) {
  const HWND form = velmo.Window();
  std::optional<TMessageBoxView> box;
  std::optional<DWORD> exitCode;
  WaitUntil([&] {
    // A box ends the wait at once, since a program held by one would otherwise use up the whole
    // deadline.
    if ((box = MessageBoxOf(form))) return true;
    exitCode = velmo.WaitForExit(0);
    return exitCode.has_value();
  });
  const std::string context = " after " + std::string(after);
  // A box up now holds the program: that it has not ended says nothing more.
  if (!report.Check(!box, "no message box" + context + (box ? ": " + Quoted(box->text) : "")))
    return;
  if (report.Check(exitCode.has_value(), "the program ends" + context))
    report.Equal(0, *exitCode, "exit code" + context);
}

}  // namespace e2e
