// A form's top-level window: a fixed dialog frame that owns the shared font, routes the
// notifications of its controls to their peers and turns window messages into form events.
#pragma once

#include <windows.h>

#include "ui/backend.h"
#include "ui/win32/font.h"
#include "ui/win32/scale.h"
#include "ui/win32/window_peer.h"

namespace ui::win32 {

class TFormWindow final : public TFormPeer, public TWindowPeer<TFormWindow> {
 public:
  static void RegisterWindowClass();
  // What every control paints behind itself.
  static HBRUSH Background() { return GetSysColorBrush(COLOR_BTNFACE); }
  // The colours every control draws its text in, set on its DC; returns its background brush.
  static HBRUSH PrepareControlColors(HDC dc);

  explicit TFormWindow(TForm& form);
  ~TFormWindow() override;

  void* Handle() const override { return Window(); }
  void ControlsCreated() override;
  void Show() override;
  void Close() override;
  void SetTimer(unsigned id, unsigned milliseconds) override;
  void KillTimer(unsigned id) override;
  void ShowMessageBox(std::string_view text, std::string_view caption, TMessageIcon icon) override;

  HFONT Font() const { return font_.Handle(); }
  SIZE TextSize(std::string_view text, UINT format) const { return font_.TextSize(text, format); }
  const TScale& Scale() const { return scale_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
  HWND FocusedControl() const;
  void RestoreFocus();
  void MoveFocus(WPARAM wParam, LPARAM lParam);
  LRESULT DefaultButtonId() const;

  TForm& form_;
  TScale scale_;
  TFont font_;
  HWND focusBeforeDeactivation_ = nullptr;
};

}  // namespace ui::win32
