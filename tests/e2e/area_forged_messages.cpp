// What another process on the desktop can do to the program through its windows: read and write
// their properties and user data, and send the form notifications from windows of its own. The
// program must show it no address of its own and go on as it was.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_line_text.h"
#include "message_box.h"
#include "session.h"
#include "settings_checks.h"
#include "velmo_controls.h"
#include "velmo_process.h"
#include "window_query.h"

namespace e2e {
namespace {

// The property the program once kept its peers' addresses in, found from the notifying window.
constexpr char kPeerProperty[] = "VelmoUiPeer";

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

std::vector<HWND> WindowsOf(HWND form) {
  std::vector<HWND> windows{form};
  EnumChildWindows(form, CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

struct TPropertySearch {
  HWND window;
  std::vector<std::string>* found;
};

BOOL CALLBACK CollectProperty(HWND, LPSTR name, HANDLE value, ULONG_PTR search) {
  auto& s = *reinterpret_cast<TPropertySearch*>(search);
  // An atom rather than a name, or a name of the system's own, which Wine gives the windows of
  // every program: its X11 driver's, and the theme's.
  if (HIWORD(reinterpret_cast<UINT_PTR>(name)) == 0) return TRUE;
  const std::string_view text = name;
  if (text.starts_with("__wine_") || text.starts_with("ux_")) return TRUE;
  s.found->push_back(Describe(s.window) + " has the property " + Quoted(name) + " = " +
                     std::to_string(reinterpret_cast<UINT_PTR>(value)));
  return TRUE;
}

// What any process can read of the program's windows: user data and named properties.
void CheckNothingShown(TReport& report, HWND form) {
  std::vector<std::string> found;
  for (HWND window : WindowsOf(form)) {
    if (const LONG_PTR data = GetWindowLongPtrW(window, GWLP_USERDATA))
      found.push_back(Describe(window) + " has the user data " + std::to_string(data));
    TPropertySearch search{window, &found};
    EnumPropsExA(window, CollectProperty, reinterpret_cast<LPARAM>(&search));
  }
  std::string list;
  for (const std::string& item : found) list += "; " + item;
  report.Check(found.empty(),
               "no window of the program shows other processes a value of its own" + list);
}

// A window of the driver's, carrying the property with this value, notifies the form of a click.
void ForgeClick(HWND form, HANDLE peer) {
  const HWND forger = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  if (!forger) throw TAbort("cannot create the driver's window");
  SetPropA(forger, kPeerProperty, peer);
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(form, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(forger),
                      SMTO_ABORTIFHUNG, 5000, &answer);
  RemovePropA(forger, kPeerProperty);
  DestroyWindow(forger);
}

// What the program shows while it has done nothing it was not asked to.
bool Untouched(TReport& report, const TVelmo& velmo, const std::string& after) {
  const HWND form = velmo.Window();
  if (!report.Check(!velmo.WaitForExit(0) && IsWindow(form), "the program still runs " + after))
    return false;
  const std::optional<TMessageBoxView> box = MessageBoxOf(form);
  bool ok = report.Check(!box, "no message box " + after + (box ? ": " + Quoted(box->text) : ""));
  ok &= report.Equal("&Create Device", TextOf(ControlOf(form, kCreateDeviceButton)),
                     "the Create button " + after);
  ok &= report.Equal(kNoDevicePrompt, TextOf(ControlOf(form, kDataText)), "the data line " + after);
  return ok;
}

void CheckForgedNotifications(TSession& session, const TVelmo& velmo) {
  const HWND form = velmo.Window();
  struct TForgery {
    std::string name;
    HANDLE peer;
  };
  // An address where nothing is, and the addresses the program's own buttons carried, if they
  // showed any: a click would then end the program or open the device.
  std::vector<TForgery> forgeries{{"0x1000", reinterpret_cast<HANDLE>(0x1000)}};
  for (const TControlIndex button : {kCreateDeviceButton, kExitButton})
    if (HANDLE peer = GetPropA(ControlOf(form, button), kPeerProperty))
      forgeries.push_back({"the property of " + Describe(ControlOf(form, button)), peer});
  for (const TForgery& forgery : forgeries) {
    ForgeClick(form, forgery.peer);
    if (!Untouched(session.report, velmo,
                   "after a click told by a window of another process with " + forgery.name))
      return;
  }
}

// Any process may set a window's user data: the program's windows must not take it for theirs.
void CheckForgedUserData(TSession& session, const TVelmo& velmo) {
  int written = 0;
  for (HWND window : WindowsOf(velmo.Window())) {
    SetLastError(0);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0x1000);
    if (GetLastError() == 0) ++written;
  }
  session.report.Note("user data of " + std::to_string(written) +
                      " of the program's windows set from the driver");
  Untouched(session.report, velmo, "after its windows' user data was set from another process");
}

}  // namespace

void RunForgedMessagesArea(TSession& session) {
  TVelmo velmo(session.velmoPath, session.report);
  const HWND form = velmo.Window();
  CheckNothingShown(session.report, form);
  CheckForgedNotifications(session, velmo);
  CheckForgedUserData(session, velmo);
  // The program still answers its user, and has not gone or chosen anything on its own: a close
  // it posted itself would have come before the click's input.
  session.input.Click(CenterOf(ChoiceItem(form, kCooperativeLevelGroup, false)));
  CheckSettingsShown(session.report, form, {false, true, true}, "the forgeries, then a click");
  Untouched(session.report, velmo, "after the forgeries and a click");
}

}  // namespace e2e
