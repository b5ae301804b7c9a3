// The form's top-level window: a fixed-size FLTK window at the design position, holding the
// controls' widgets, serving the keyboard the way a Windows dialog does, and publishing the
// controls' state on its X window (on X11 only: Wayland has no such place).
#pragma once

#include <FL/Fl_Double_Window.H>

#include <memory>
#include <string>

#include "ui/backend.h"
#include "ui/fltk/font.h"
#include "ui/fltk/scale.h"
#include "ui/fltk/screen_placement.h"
#include "ui/fltk/timers.h"
#include "x11/keyboard_focus.h"

namespace ui::fltk {

class TWidgetControl;

class TFormWindow final : public TFormPeer {
 public:
  explicit TFormWindow(TForm& form);
  ~TFormWindow() override;

  // The X window's id once it has been shown, else null.
  void* Handle() const override;
  void ControlsCreated() override {}
  void Show() override;
  void Close() override;
  void SetTimer(unsigned id, unsigned milliseconds) override { timers_.Set(id, milliseconds); }
  void KillTimer(unsigned id) override { timers_.Kill(id); }
  void ShowMessageBox(std::string_view text, std::string_view caption, TMessageIcon icon) override;

  Fl_Double_Window& Window() const { return *window_; }
  // A control's caption, enabled state or selection has changed: the published state is due.
  void StateChanged() { stateChanged_ = true; }
  // Tab and Shift+Tab through the controls by their tab order, as a dialog does.
  void MoveFocus(bool forward);
  const TScale& Scale() const { return scale_; }
  const TFont& Font() const { return font_; }

 private:
  static int WatchFocus(void* event, void* self);
  static int DispatchWatchingFocus(int event, Fl_Window* window);
  static void Publish(void* self);

  TForm& form_;
  TScale scale_;
  TFont font_;
  std::unique_ptr<Fl_Double_Window> window_;
  std::unique_ptr<TScreenPlacement> placement_;
  TTimers timers_;
  x11::TKeyboardFocus focus_;
  bool stateChanged_ = true;
  const Fl_Widget* publishedFocus_ = nullptr;
  std::string published_;
};

}  // namespace ui::fltk
