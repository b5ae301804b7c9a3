#include "ui/fltk/widget_control.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>

#include "ui/fltk/display_text.h"

namespace ui::fltk {

TWidgetControl::TWidgetControl(TControl& control, TForm& form, Fl_Widget* widget)
    : control_(control), form_(static_cast<TFormWindow&>(form.Peer())), widget_(widget) {
  // FLTK places widgets in window coordinates, also inside groups.
  TRect box = form_.Scale()(control.Bounds());
  Fl_Group* parent = &form_.Window();
  if (control.Parent()) {
    const TWidgetControl& outer = Of(*control.Parent());
    box.Left += outer.Widget().x();
    box.Top += outer.Widget().y();
    parent = outer.Container();
    // Only a group box holds other controls.
    if (!parent) LayoutMismatch(control.Parent()->Name());
  }
  widget_->resize(box.Left, box.Top, box.Width, box.Height);
  widget_->labelfont(form_.Font().Face);
  widget_->labelsize(form_.Font().Size);
  widget_->copy_label(DisplayText(control.Caption()).c_str());
  parent->add(widget_);
}

// Every control of a form has a peer of this backend, which is linked alone.
TWidgetControl& TWidgetControl::Of(const TControl& control) {
  return static_cast<TWidgetControl&>(*control.Peer());
}

// FLTK lets a widget take the focus while its group is disabled; a dialog does not.
bool TWidgetControl::TakeFocus() {
  return widget_->active_r() && widget_->take_focus() != 0;
}

bool TWidgetControl::HasFocus() const {
  return Fl::focus() && widget_->contains(Fl::focus());
}

void TWidgetControl::CaptionChanged() {
  widget_->copy_label(DisplayText(control_.Caption()).c_str());
  form_.StateChanged();
}

void TWidgetControl::EnabledChanged() {
  if (control_.Enabled())
    widget_->activate();
  else
    widget_->deactivate();
  form_.StateChanged();
}

}  // namespace ui::fltk
