// A label sizes itself to its caption, which may run over several lines and is never wrapped:
// to exactly its text, or, for a readout, to the largest text it has shown.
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
    TNativeControl::CaptionChanged();
    FitToCaption();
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
};

}  // namespace

std::unique_ptr<TControlPeer> CreateLabelPeer(TControl& label, TForm& form) {
  return std::make_unique<TLabelPeer>(label, form);
}

}  // namespace ui::win32
