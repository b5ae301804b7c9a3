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
// Windows sees the pointer leave without polling; there both requests repeat what is in force.
#include "ui/win32/pointer_tracking.h"

namespace ui::win32 {
namespace {

TRACKMOUSEEVENT Tracking() {
  TRACKMOUSEEVENT tracking{sizeof tracking, TME_QUERY, nullptr, 0};
  if (!TrackMouseEvent(&tracking)) tracking.dwFlags = 0;
  return tracking;
}

// With the pointer elsewhere, the system answers this by sending the window its leave.
void TrackLeave(HWND window) {
  TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window, HOVER_DEFAULT};
  TrackMouseEvent(&leave);
}

}  // namespace

void BeforeMessage(const MSG& message) {
  if (message.message != WM_MOUSEMOVE) return;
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

}  // namespace ui::win32
