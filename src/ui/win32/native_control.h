// The peer of a control that is one native child window of a standard class. The window is
// subclassed for the whole of its life, so that the peer hears of it being destroyed along with
// its form and never touches a dead handle afterwards.
#pragma once

#include <windows.h>

#include "ui/backend.h"
#include "ui/win32/form_window.h"
#include "ui/win32/window_peer.h"

namespace ui::win32 {

class TNativeControl : public TControlPeer, public TWindowPeer<TNativeControl> {
 public:
  TNativeControl(const TNativeControl&) = delete;
  TNativeControl& operator=(const TNativeControl&) = delete;
  ~TNativeControl() override;

  static TNativeControl& Of(const TControl& control);
  // The peer that answers for the window a notification came from, if it is one of the
  // program's own.
  static TNativeControl* OwnerOf(HWND window);

  // A WM_COMMAND notification code sent by the control's window or by a window it owns.
  virtual void Notified(HWND from, unsigned code);

  void CaptionChanged() override;
  void EnabledChanged() override;
  void ItemIndexChanged() override {}
  void Focus() override;

 protected:
  struct TWindowClass {
    const char* Name;
    DWORD Style;
    DWORD ExStyle;
  };
  TNativeControl(TControl& control, TForm& form, const TWindowClass& windowClass);

  TControl& Control() const { return control_; }
  const TFormWindow& Form() const { return form_; }
  // The control's position in the form's layout, which its dialog IDs are derived from.
  int Index() const { return index_; }

  // Messages to the control's own window; the default is the class's handling.
  virtual LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
  // Whether the window is the control's own or one the control made inside it.
  virtual bool Owns(HWND window) const { return window == Window(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  // From here on no message reaches the peer, and the peer no longer uses the window.
  void Detach(HWND window);

  TControl& control_;
  const TFormWindow& form_;
  int index_;
  WNDPROC classProc_ = nullptr;
};

}  // namespace ui::win32
