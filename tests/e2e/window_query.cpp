/*
 * Reads windows of another process through handles, sent messages and enumeration. Messages go
 * through Ask, which turns a missing answer into TAbort, so the text, check state and close box
 * queries can throw too. Searches pass a small struct through the LPARAM of an enumeration
 * callback, which fills it before the enumeration returns.
 */
#include "window_query.h"

#include "report.h"

namespace e2e {
namespace {

// Applies to one message, so a query that sends several can take longer.
constexpr UINT kAnswerMs = 5000;

struct TIdSearch {
  int id;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectById(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<TIdSearch*>(search);
  if (GetDlgCtrlID(window) == s.id) s.found.push_back(window);
  // Going on after a match lets duplicates show up, which DescendantById rejects.
  return TRUE;
}

}  // namespace

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stays 0 if a call counts as answered without having written a result.
  DWORD_PTR answer = 0;
  // Wine reports some answered messages (WM_GETICON with no icon) as failed, but sets no error.
  SetLastError(0);
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &answer) &&
      GetLastError() != 0)
    throw TAbort("window " + std::to_string(reinterpret_cast<UINT_PTR>(window)) +
                 " did not answer message " + std::to_string(message) + ": error " +
                 std::to_string(GetLastError()));
  return static_cast<LRESULT>(answer);
}

std::string TextOf(HWND window) {
  // WM_GETTEXTLENGTH leaves out the terminating null, but the size given to WM_GETTEXT includes
  // it; the final resize drops it again.
  std::string text(static_cast<size_t>(Ask(window, WM_GETTEXTLENGTH)) + 1, '\0');
  const auto copied = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied));
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  // On failure the zeroed buffer yields an empty class name.
  GetClassNameA(window, name, sizeof name);
  return name;
}

bool IsClass(HWND window, const char* name) {
  return lstrcmpiA(ClassOf(window).c_str(), name) == 0;
}

namespace {

struct TMainWindowSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<TMainWindowSearch*>(search);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // A box shown before the form, as at a failed start, is no owned window either.
  if (processId == s.processId && IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
      !IsClass(window, "#32770")) {
    s.found = window;
    // Ends the enumeration, so the first match is the one returned.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND MainWindowOf(DWORD processId) {
  TMainWindowSearch search{processId, nullptr};
  EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

LONG StyleOf(HWND window) {
  return GetWindowLongA(window, GWL_STYLE);
}

LONG ExStyleOf(HWND window) {
  return GetWindowLongA(window, GWL_EXSTYLE);
}

bool IsChecked(HWND button) {
  return Ask(button, BM_GETCHECK) == BST_CHECKED;
}

RECT ScreenRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Found by asking the window itself, as the system does for a click: the frame is drawn by
// whoever draws it, Wine or Windows, each with its own metrics.
POINT CloseBoxOf(HWND window) {
  const RECT frame = ScreenRectOf(window);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  // Halfway between the top of the frame and the top of the client area: with 100 and 126, y is
  // 113, inside the title bar.
  const int y = (frame.top + client.y) / 2;
  int right = -1;
  // Scans leftwards from the right edge. If the box covers x 470 to 489, right becomes 489, and
  // the first miss at 469 gives (470 + 489) / 2 = 479.
  for (int x = frame.right - 1; x > frame.left; --x) {
    const bool onClose = Ask(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE;
    if (onClose && right < 0) right = x;
    if (!onClose && right >= 0) return {(x + 1 + right) / 2, y};
  }
  throw TAbort("the title bar has no close box");
}

RECT RectInParent(HWND window) {
  RECT rect = ScreenRectOf(window);
  // A RECT is laid out as two POINTs, so both corners are converted in one call.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

SIZE ClientSizeOf(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

POINT CenterOf(HWND window) {
  const RECT rect = ScreenRectOf(window);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::vector<HWND> DescendantsById(HWND root, int id) {
  TIdSearch search{id, {}};
  EnumChildWindows(root, CollectById, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND DescendantById(HWND root, int id) {
  const std::vector<HWND> found = DescendantsById(root, id);
  if (found.size() != 1)
    throw TAbort(std::to_string(found.size()) + " controls with ID " + std::to_string(id) +
                 ", expected one");
  return found.front();
}

HWND FocusOf(DWORD threadId) {
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is filled in.
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

std::string Describe(HWND window) {
  if (!window) return "no window";
  return "ID " + std::to_string(GetDlgCtrlID(window)) + " " + Quoted(TextOf(window));
}

}  // namespace e2e
