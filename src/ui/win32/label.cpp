// A label sizes itself to its caption, which may run over several lines and is never wrapped:
// to exactly its text, or, for a readout, to the largest text it has shown.
//
// A new caption is stored and drawn by the label itself rather than sent to the static as
// WM_SETTEXT, which would then ask the form for its colours with WM_CTLCOLORSTATIC. While a
// DirectInput device is acquired for the foreground, every message sent in the program's thread
// passes through DirectInput's message hook, and under Wine each costs a trip to its server:
// measured there, that made a write of the data line cost half as much again. The static still
// paints itself whenever the system asks it to, with the same font, colours and text flags.
#include <algorithm>

#include "ui/win32/control_peers.h"
#include "ui/win32/native_control.h"

namespace ui::win32 {
namespace {

// The static class draws its text with these flags for SS_LEFTNOWORDWRAP; measuring with the
// same ones makes the window exactly as big as what it draws, "&" included.
constexpr UINT TextFormat = DT_LEFT | DT_EXPANDTABS;

class TLabelPeer final : public TNativeControl {
 public:
  TLabelPeer(TControl& label, TForm& form)
      : TNativeControl(label, form, {"STATIC", SS_LEFTNOWORDWRAP, 0}) {
    FitToCaption();
  }

  void CaptionChanged() override {
    if (!Window()) return;
    // What SetWindowText would have the static do first: the window's text, which other
    // programs read, is the caption.
    DefWindowProcA(Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Control().CaptionCString()));
    FitToCaption();
    DrawCaption();
  }

 private:
  void FitToCaption() {
    if (!Window()) return;
    // An empty label keeps the height of one line, as the original class library's did.
    const std::string_view caption = Control().Caption().empty() ? " " : Control().Caption();
    SIZE text = Form().TextSize(caption, TextFormat);
    RECT now;
    GetClientRect(Window(), &now);
    if (Control().Sizing() == TLabelSizing::GrowToText) {
      text.cx = std::max(text.cx, now.right);
      text.cy = std::max(text.cy, now.bottom);
    }
    // The label has no border: its client area is the whole window.
    if (text.cx == now.right && text.cy == now.bottom) return;
    SetWindowPos(Window(), nullptr, 0, 0, text.cx, text.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // As the static paints an enabled label: its whole client in the form's background, then the
  // text. A disabled one is left to the static, which greys its text.
  void DrawCaption() {
    if (!IsWindowVisible(Window())) return;
    if (!IsWindowEnabled(Window())) {
      InvalidateRect(Window(), nullptr, TRUE);
      return;
    }
    RECT client;
    GetClientRect(Window(), &client);
    HDC dc = GetDC(Window());
    if (!dc) return;
    FillRect(dc, &client, TFormWindow::PrepareControlColors(dc));
    HGDIOBJ previous = SelectObject(dc, Form().Font());
    const std::string_view caption = Control().Caption();
    DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &client, TextFormat);
    SelectObject(dc, previous);
    ReleaseDC(Window(), dc);
  }
};

}  // namespace

std::unique_ptr<TControlPeer> CreateLabelPeer(TControl& label, TForm& form) {
  return std::make_unique<TLabelPeer>(label, form);
}

}  // namespace ui::win32
