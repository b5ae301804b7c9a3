// A push button drawn as the Windows program draws one: white inside a one-pixel grey border,
// the focus dotted inside. Enter presses the focused one, as in a dialog whose default button
// follows the focus; FLTK's own buttons answer Space only.
#pragma once

#include "ui/fltk/font.h"
#include "ui/fltk/release_judged_button.h"

namespace ui::fltk {

class TPushButton : public TReleaseJudgedButton {
 public:
  explicit TPushButton(const TFont& font);

  int handle(int event) override;

 protected:
  void draw() override;
};

}  // namespace ui::fltk
