#include "ui/fltk/form_window.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/fltk/display_connection.h"
#include "ui/fltk/display_text.h"
#include "ui/fltk/message_box.h"
#include "ui/fltk/pointer_motion.h"
#include "ui/fltk/published_state.h"
#include "ui/fltk/widget_control.h"
#include "ui/text.h"

// After ui's headers: X's define a macro None, which ui uses as a name.
#include <FL/Fl.H>
#include <FL/platform.H>
#include <X11/Xatom.h>

namespace ui::fltk {

namespace {

// The dialog keys: FLTK's own Tab and arrow handling moves between every focusable widget.
class TDialogWindow final : public Fl_Double_Window {
 public:
  TDialogWindow(TFormWindow& owner, int width, int height)
      : Fl_Double_Window(width, height), owner_(owner) {}

  int handle(int event) override {
    if (event == FL_KEYBOARD) {
      switch (Fl::event_key()) {
        case FL_Tab:
          if (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) break;
          owner_.MoveFocus(!(Fl::event_state() & FL_SHIFT));
          return 1;
        // Arrows move only inside a radio group, which has taken them before they get here.
        case FL_Left:
        case FL_Right:
        case FL_Up:
        case FL_Down:
          return 1;
      }
    }
    return Fl_Double_Window::handle(event);
  }

 private:
  TFormWindow& owner_;
};

// What a dialog frame has: a title with the close box, neither minimise nor maximise, no window
// menu (openbox still draws the icon there). Through the Motif hints, which X window
// managers read for this; how much of them they honour is theirs to decide (openbox drops the
// maximise action but keeps every button).
void AskForDialogFrame(::Window xid) {
  constexpr unsigned long kFunctionsAndDecorations = 1 | 2;
  constexpr unsigned long kMoveAndClose = 4 | 32;
  constexpr unsigned long kBorderAndTitle = 2 | 8;
  const long hints[5] = {kFunctionsAndDecorations, kMoveAndClose, kBorderAndTitle, 0, 0};
  const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, xid, property, property, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
}

// The one form window, for FLTK's dispatch function, which takes no data of its own.
TFormWindow* dispatchingForm = nullptr;

}  // namespace

TFormWindow::TFormWindow(TForm& form)
    : form_(form),
      scale_(TScale::OfScreen()),
      font_(FormFont(form.Spec().FontHeight, scale_)),
      timers_(form) {
  const TFormSpec& spec = form.Spec();
  Fl_Group::current(nullptr);
  window_ =
      std::make_unique<TDialogWindow>(*this, scale_(spec.ClientWidth), scale_(spec.ClientHeight));
  window_->end();
  window_->copy_label(TText(spec.Caption).CString());
  placement_ = std::make_unique<TScreenPlacement>(*window_, spec.Left, spec.Top);
  // A dialog frame: not resizable.
  window_->size_range(window_->w(), window_->h(), window_->w(), window_->h());
  window_->callback(
      [](Fl_Widget*, void* self) {
        // Escape does nothing in a dialog without a Cancel button; only the close box closes.
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        static_cast<TFormWindow*>(self)->Close();
      },
      this);
  if (OnX11()) {
    Fl::add_system_handler(&WatchFocus, this);
    Fl::add_check(&Publish, this);
  } else {
    dispatchingForm = this;
    Fl::event_dispatch(&DispatchWatchingFocus);
  }
}

TFormWindow::~TFormWindow() {
  if (dispatchingForm == this) {
    Fl::event_dispatch(nullptr);
    dispatchingForm = nullptr;
  }
  Fl::remove_check(&Publish, this);
  Fl::remove_system_handler(&WatchFocus);
}

// What the form gives SetCooperativeLevel. On X11 the XID of the top-level window FLTK maps, cast
// through uintptr_t: the X11 input source opens its own connection to the same display and uses
// the id for its focus tests and its pointer grab. On Wayland FLTK's own reference to the shown
// window, from which the Wayland input source takes its surface.
void* TFormWindow::Handle() const {
#if VELMO_FLTK_WAYLAND
  if (!OnX11()) return fl_wl_xid(window_.get());
#endif
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(fl_xid(window_.get())));
}

void TFormWindow::Show() {
  window_->show();
  SelectMotionOnlyWhileDragging(*window_);
  // A Wayland compositor decorates a window that cannot be resized as it sees fit.
  if (OnX11()) AskForDialogFrame(fl_xid(window_.get()));
  MoveFocus(true);
}

// At once, not posted: FLTK has no message to post it with, and the loop ends as soon as it
// sees the form destroyed.
void TFormWindow::Close() {
  if (form_.Destroyed()) return;
  // Gone with the window, as Windows' timers are.
  timers_.KillAll();
  window_->hide();
  form_.WindowDestroyed();
}

void TFormWindow::ShowMessageBox(std::string_view text, std::string_view caption,
                                 TMessageIcon icon) {
  RunMessageBox({DisplayText(text), std::string(caption), icon}, *window_, scale_, font_);
}

void TFormWindow::MoveFocus(bool forward) {
  std::vector<TWidgetControl*> stops;
  for (const auto& control : form_.Controls())
    if (control->TabOrder() >= 0) stops.push_back(&TWidgetControl::Of(*control));
  std::stable_sort(stops.begin(), stops.end(), [](TWidgetControl* a, TWidgetControl* b) {
    return a->Control().TabOrder() < b->Control().TabOrder();
  });
  if (stops.empty()) return;
  const int count = static_cast<int>(stops.size());
  const auto focused = std::find_if(stops.begin(), stops.end(),
                                    [](TWidgetControl* stop) { return stop->HasFocus(); });
  const int from =
      focused == stops.end() ? (forward ? -1 : count) : static_cast<int>(focused - stops.begin());
  for (int step = 1; step <= count; ++step) {
    const int next = ((from + (forward ? step : -step)) % count + count) % count;
    if (stops[next]->TakeFocus()) return;
  }
}

// Activated is raised once per gain, like WM_ACTIVATE, however often X repeats it. FLTK goes on
// to handle every event itself.
int TFormWindow::WatchFocus(void* event, void* data) {
  auto& self = *static_cast<TFormWindow*>(data);
  const XEvent& x = *static_cast<const XEvent*>(event);
  if (!self.window_->shown() || x.xany.window != fl_xid(self.window_.get())) return 0;
  if (self.focus_.Follow(x) && self.focus_.HasKeyboard()) self.form_.Activated();
  return 0;
}

// On Wayland FLTK tells of the keyboard's arrival by the focus event it dispatches for the
// window, once per arrival.
int TFormWindow::DispatchWatchingFocus(int event, Fl_Window* window) {
  const int handled = Fl::handle_(event, window);
  TFormWindow* self = dispatchingForm;
  if (event == FL_FOCUS && self && window == self->window_.get() && !self->form_.Destroyed())
    self->form_.Activated();
  return handled;
}

// The _VELMO_CONTROLS property of the form's window, in the format published_state.h describes:
// one line per control with its box, enabled state, focus, item index and caption. Run by FLTK
// once per pass of its loop: when a control has changed or the focus has moved, the text is
// rebuilt from the controls and written if it differs. A tick that changes nothing costs a
// comparison of two pointers.
void TFormWindow::Publish(void* data) {
  auto& self = *static_cast<TFormWindow*>(data);
  const ::Window xid = fl_xid(self.window_.get());
  if (!xid || self.form_.Destroyed()) return;
  if (!self.stateChanged_ && Fl::focus() == self.publishedFocus_) return;
  self.stateChanged_ = false;
  self.publishedFocus_ = Fl::focus();
  std::string text;
  for (const auto& control : self.form_.Controls()) {
    const TWidgetControl& peer = TWidgetControl::Of(*control);
    const Fl_Widget& widget = peer.Widget();
    const auto* group = dynamic_cast<const TRadioGroup*>(control.get());
    AppendPublishedLine(text, {control->Name(),
                               {widget.x(), widget.y(), widget.w(), widget.h()},
                               control->Enabled(),
                               peer.HasFocus(),
                               group ? group->ItemIndex() : TRadioGroup::NoItem,
                               control->Caption()});
  }
  if (text == self.published_) return;
  self.published_ = std::move(text);
  static const Atom property = XInternAtom(fl_display, "_VELMO_CONTROLS", False);
  XChangeProperty(fl_display, xid, property, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(self.published_.data()),
                  static_cast<int>(self.published_.size()));
  XFlush(fl_display);
}

}  // namespace ui::fltk
