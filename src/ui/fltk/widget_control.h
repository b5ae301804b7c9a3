// The peer of a control that is one FLTK widget in the form's window. The window owns the
// widget, as FLTK groups own their children, and deletes it with itself; the peer only points
// at it and goes first.
#pragma once

#include <FL/Fl_Widget.H>

#include "ui/backend.h"
#include "ui/fltk/form_window.h"

namespace ui::fltk {

class TWidgetControl : public TControlPeer {
 public:
  TWidgetControl(const TWidgetControl&) = delete;
  TWidgetControl& operator=(const TWidgetControl&) = delete;

  static TWidgetControl& Of(const TControl& control);

  Fl_Widget& Widget() const { return *widget_; }
  // The group that the widgets of controls inside this one are added to.
  virtual Fl_Group* Container() const { return nullptr; }
  TControl& Control() const { return control_; }
  // Puts the keyboard focus here as Tab does; false for a control that takes none now.
  virtual bool TakeFocus();
  // The keyboard focus is on this control's widget or on one inside it.
  bool HasFocus() const;

  void CaptionChanged() override;
  void EnabledChanged() override;
  void ItemIndexChanged() override {}
  void Focus() override { TakeFocus(); }

 protected:
  // Takes a widget not yet in any group, places it at the control's scaled position inside
  // its parent and sets the form's font.
  TWidgetControl(TControl& control, TForm& form, Fl_Widget* widget);

  TFormWindow& Form() const { return form_; }

 private:
  TControl& control_;
  TFormWindow& form_;
  Fl_Widget* widget_;
};

}  // namespace ui::fltk
