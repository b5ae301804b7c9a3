// A lowered box: the system draws the one-pixel sunken edge of WS_EX_STATICEDGE around an empty
// static. The window is cut down to that edge, so that whatever the bevel surrounds shows
// through it, and the bevel, stacked above, keeps its edge visible over what it surrounds.
#include "ui/win32/control_peers.h"
#include "ui/win32/native_control.h"

namespace ui::win32 {
namespace {

void CutToEdge(HWND window) {
  RECT outer;
  GetWindowRect(window, &outer);
  POINT inner{0, 0};
  ClientToScreen(window, &inner);
  RECT client;
  GetClientRect(window, &client);
  const int left = inner.x - outer.left;
  const int top = inner.y - outer.top;
  HRGN edge = CreateRectRgn(0, 0, outer.right - outer.left, outer.bottom - outer.top);
  HRGN inside = CreateRectRgn(left, top, left + client.right, top + client.bottom);
  CombineRgn(edge, edge, inside, RGN_DIFF);
  DeleteObject(inside);
  // On success the window owns the region.
  if (!SetWindowRgn(window, edge, TRUE)) DeleteObject(edge);
}

class TBevelPeer final : public TNativeControl {
 public:
  TBevelPeer(TControl& bevel, TForm& form)
      : TNativeControl(bevel, form, {"STATIC", SS_LEFT, WS_EX_STATICEDGE}) {
    CutToEdge(Window());
  }
};

}  // namespace

std::unique_ptr<TControlPeer> CreateBevelPeer(TControl& bevel, TForm& form) {
  return std::make_unique<TBevelPeer>(bevel, form);
}

}  // namespace ui::win32
