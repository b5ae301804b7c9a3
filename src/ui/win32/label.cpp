// A label sizes itself to its caption, which may run over several lines and is never wrapped.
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
    RECT text{0, 0, 0, 0};
    HDC dc = GetDC(Window());
    HGDIOBJ previous = SelectObject(dc, Form().Font());
    DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &text,
              DT_CALCRECT | TextFormat);
    SelectObject(dc, previous);
    ReleaseDC(Window(), dc);
    SetWindowPos(Window(), nullptr, 0, 0, text.right, text.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
};

}  // namespace

std::unique_ptr<TControlPeer> CreateLabelPeer(TControl& label, TForm& form) {
  return std::make_unique<TLabelPeer>(label, form);
}

}  // namespace ui::win32
