// A button of the common controls asks to hear both when the pointer has hovered over it for
// 1 ms and when it leaves, for its hot look. Wine watches for both with one timer at the hover
// time, 10 ms at the least, which goes on running for the leave once the hover has come: 100
// wake-ups a second for as long as the pointer rests on the button. Asking again for the leave
// alone, once the hover has come, sets that timer to the system's hover time, 400 ms by default.
//
// Wine then sees the pointer leave for another window only at that timer's next tick, and until
// then the window it went to, asking whether the pointer is already being tracked, hears yes and
// starts no tracking of its own: a button reached from another one soon after would not turn
// hot. So a move onto another window ends the old window's tracking first, as Windows does.
//
// While a timer of the form ticks anyway, Wine's timer is a wake-up more than needed: a tick
// takes the window waiting for its leave from Wine and looks where the pointer is as often as
// Wine would. A move on that window gives it back, so that the window finds its tracking in
// force and does not start it again, which would repaint it; the next tick takes it again. When
// the form's timers stop, Wine has the window back at once: a message box shown then runs a loop
// of its own, where the ticks would not look. The ticks look from the form's own handling of
// them, which a box's loop reaches as the program's does.
//
// Windows sees the pointer leave without polling; there all this is left to the system, and both
// requests repeat what is in force.
#include "ui/win32/pointer_tracking.h"

#include <cstdint>

namespace ui::win32 {
namespace {

// Wine's system library names its version; Windows' has no such export. Asked at the first
// timer, since the program runs no code of its own before its entry point.
enum class THost : unsigned char { Unknown, Windows, Wine };
THost host = THost::Unknown;
// A bit for each timer of the form that is set, by its id.
std::uint32_t formTimers = 0;
// The window whose leave the ticks look for, and when they last looked.
HWND watched = nullptr;
DWORD lookedAt = 0;
// Wine's own pace: the system's hover time at its default. Asking the pointer's place of Wine
// costs a round trip to the X server once the pointer has rested for a tenth of a second.
constexpr DWORD kLookEveryMs = 400;

bool UnderWine() {
  if (host == THost::Unknown)
    host = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") ? THost::Wine
                                                                             : THost::Windows;
  return host == THost::Wine;
}

TRACKMOUSEEVENT Tracking() {
  // Set field by field: GCC makes a whole initializer a copy of a writable constant, a section of
  // the exe for its sixteen bytes.
  TRACKMOUSEEVENT tracking{};
  tracking.cbSize = sizeof tracking;
  tracking.dwFlags = TME_QUERY;
  if (!TrackMouseEvent(&tracking)) tracking.dwFlags = 0;
  return tracking;
}

// With the pointer elsewhere, the system answers this by sending the window its leave.
void TrackLeave(HWND window) {
  TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window, HOVER_DEFAULT};
  TrackMouseEvent(&leave);
}

void GiveBack() {
  TrackLeave(watched);
  watched = nullptr;
}

// The leave the system would have sent, had it still been watching.
void SendLeave() {
  PostMessageA(watched, WM_MOUSELEAVE, 0, 0);
  watched = nullptr;
}

void LookAtPointer() {
  if (!watched) {
    // Only a window that waits for its leave alone: a hover still to come needs Wine's timer.
    const TRACKMOUSEEVENT tracking = Tracking();
    if ((tracking.dwFlags & (TME_HOVER | TME_LEAVE)) != TME_LEAVE) return;
    TRACKMOUSEEVENT cancel{sizeof cancel, TME_CANCEL | TME_LEAVE, tracking.hwndTrack, 0};
    if (!TrackMouseEvent(&cancel)) return;
    watched = tracking.hwndTrack;
    lookedAt = GetTickCount();
  }
  if (GetTickCount() - lookedAt < kLookEveryMs) return;
  lookedAt = GetTickCount();
  POINT pointer;
  if (!GetCursorPos(&pointer)) return GiveBack();
  if (WindowFromPoint(pointer) != watched) SendLeave();
}

}  // namespace

void TimerTicked() {
  if (formTimers != 0 && UnderWine()) LookAtPointer();
}

void BeforeMessage(const MSG& message) {
  if (message.message != WM_MOUSEMOVE) return;
  if (watched) {
    if (message.hwnd == watched) return GiveBack();
    SendLeave();
  }
  const TRACKMOUSEEVENT tracking = Tracking();
  if ((tracking.dwFlags & TME_LEAVE) && tracking.hwndTrack != message.hwnd)
    TrackLeave(tracking.hwndTrack);
}

void AfterMessage(const MSG& message) {
  if (message.message != WM_MOUSEHOVER) return;
  // Only while the window still waits for the leave and for nothing else: had the pointer left
  // already, the request would announce a second leave.
  const TRACKMOUSEEVENT tracking = Tracking();
  if (tracking.hwndTrack == message.hwnd &&
      (tracking.dwFlags & (TME_HOVER | TME_LEAVE)) == TME_LEAVE)
    TrackLeave(message.hwnd);
}

void TimerSet(unsigned id) {
  if (id < 32) formTimers |= 1u << id;
}

void TimerKilled(unsigned id) {
  if (id < 32) formTimers &= ~(1u << id);
  if (watched && formTimers == 0) GiveBack();
}

}  // namespace ui::win32
