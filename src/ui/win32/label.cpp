// A label sizes itself to its caption, which may run over several lines and is never wrapped:
// to exactly its text, or, for a readout, to the largest text it has shown.
//
// A new caption is stored and drawn by the label itself rather than sent to the static as
// WM_SETTEXT, which would then ask the form for its colours with WM_CTLCOLORSTATIC. While a
// DirectInput device is acquired for the foreground, every message sent in the program's thread
// passes through DirectInput's message hook, and under Wine each costs a trip to its server:
// measured there, that made a write of the data line cost half as much again. The static still
// paints itself whenever the system asks it to, with the same font, colours and text flags.
//
// The data line is drawn twelve times a second, so a label is a static of a class of its own
// that keeps a DC for each window: a common DC is reset at every release, and under Wine getting
// one back and choosing the font into it again cost more than drawing the text.
#include <algorithm>

#include "ui/win32/control_peers.h"
#include "ui/win32/native_control.h"

namespace ui::win32 {
namespace {

// The static class draws its text with these flags for SS_LEFTNOWORDWRAP; measuring with the
// same ones makes the window exactly as big as what it draws, "&" included.
constexpr UINT TextFormat = DT_LEFT | DT_EXPANDTABS;

constexpr char LabelClassName[] = "VelmoLabel";
// Else the plain static.
bool ownClassRegistered = false;

// Text that DrawText, with the flags above, draws as it stands on one line from the top left
// corner: no line break, tab or "&", and nothing that ExtTextOutA would convert to Unicode with
// another code page than DrawTextA does. A plain loop: std::none_of unrolls its search four
// times, with a call of the test in each.
bool IsPlainLine(std::string_view text) {
  for (const char c : text)
    if (c == '\r' || c == '\n' || c == '\t' || c == '&' || static_cast<unsigned char>(c) >= 0x80)
      return false;
  return true;
}

class TLabelPeer final : public TNativeControl {
 public:
  TLabelPeer(TControl& label, TForm& form)
      : TNativeControl(label, form,
                       {ownClassRegistered ? LabelClassName : "STATIC", SS_LEFTNOWORDWRAP, 0}) {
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
    const HBRUSH background = TFormWindow::PrepareControlColors(dc);
    // Left chosen: the DC is the label's own and goes with its window, which always goes before
    // the form's font; a common DC would be reset at its release.
    SelectObject(dc, Form().Font());
    const std::string_view caption = Control().Caption();
    if (IsPlainLine(caption)) {
      // The same pixels as filling the client and drawing the text, in one call.
      ExtTextOutA(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &client, caption.data(),
                  static_cast<UINT>(caption.size()), nullptr);
    } else {
      FillRect(dc, &client, background);
      DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &client, TextFormat);
    }
    ReleaseDC(Window(), dc);
  }
};

}  // namespace

void RegisterLabelClass() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (!GetClassInfoExA(nullptr, "STATIC", &windowClass)) return;
  // A DC of the window's own and one lent by the parent are two ways to get one: the static's
  // CS_PARENTDC goes, since Windows documents no class that asks for both.
  windowClass.style = (windowClass.style & ~CS_PARENTDC) | CS_OWNDC;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = LabelClassName;
  ownClassRegistered = RegisterClassExA(&windowClass) != 0;
}

std::unique_ptr<TControlPeer> CreateLabelPeer(TControl& label, TForm& form) {
  return std::make_unique<TLabelPeer>(label, form);
}

}  // namespace ui::win32
