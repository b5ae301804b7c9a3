// The message boxes the program shows: found as the system makes them, read, and answered with
// real input.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report.h"
#include "session.h"
#include "velmo_process.h"

namespace e2e {

struct TMessageBoxView {
  HWND window;
  std::string caption;
  std::string text;
  bool icon;
  std::vector<HWND> buttons;
};

// A message box owned by this window that is up now, if there is one.
std::optional<TMessageBoxView> MessageBoxOf(HWND owner);
// One of this process's that no window owns, as a program shows before its window exists.
std::optional<TMessageBoxView> UnownedMessageBoxOf(DWORD processId);
// Waits for one; nothing if none came before the deadline.
std::optional<TMessageBoxView> WaitForMessageBox(HWND owner);

// Caption "Mouse", this text, an OK button alone, an icon or none.
void CheckMouseBox(TReport& report, const TMessageBoxView& box, std::string_view text, bool icon,
                   std::string_view context);

// Clicks the box's one button and waits for the box to go; false if it stayed.
bool PressOk(TSession& session, const TMessageBoxView& box);

// The program ends with code 0 and shows no message box on its way out.
void CheckQuietExit(TReport& report, TVelmo& velmo, std::string_view after);

}  // namespace e2e
