// A group box that is clicked like any control: a press and release inside it, on its empty area
// or on a label in it, raises its click. A standard group box lets clicks through to its parent.
#include <windowsx.h>

#include "ui/win32/container.h"
#include "ui/win32/control_peers.h"

namespace ui::win32 {
namespace {

class TGroupBoxPeer final : public TContainer {
 public:
  TGroupBoxPeer(TControl& groupBox, TForm& form) : TContainer(groupBox, form) {}

 private:
  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_NCHITTEST:
        return HTCLIENT;
      // Kept from the button class, which would track the pointer for a hot look the box does
      // not have: under Wine that tracking polls the pointer every 10 ms for as long as it rests
      // in the box.
      case WM_MOUSEMOVE:
        return 0;
      // Handled here so that the box does not take the focus as a button would.
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        SetCapture(Window());
        return 0;
      case WM_LBUTTONUP:
        if (GetCapture() == Window()) {
          ReleaseCapture();
          RECT client;
          GetClientRect(Window(), &client);
          if (PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            Control().Click();
        }
        return 0;
    }
    return TContainer::Message(msg, wParam, lParam);
  }
};

}  // namespace

std::unique_ptr<TControlPeer> CreateGroupBoxPeer(TControl& groupBox, TForm& form) {
  return std::make_unique<TGroupBoxPeer>(groupBox, form);
}

}  // namespace ui::win32
