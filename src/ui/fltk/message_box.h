// A modal message box as Windows draws one: the text, an optional error icon on its left and an
// OK button below, captioned in the title bar and centred on its owner.
#pragma once

#include <FL/Fl_Window.H>

#include <string>

#include "ui/fltk/font.h"
#include "ui/fltk/scale.h"
#include "ui/message.h"

namespace ui::fltk {

struct TMessageBoxSpec {
  std::string Text;  // FLTK's line breaks
  std::string Caption;
  TMessageIcon Icon;
};

// Returns once the user has closed the box.
void RunMessageBox(const TMessageBoxSpec& spec, Fl_Window& owner, const TScale& scale,
                   const TFont& font);

}  // namespace ui::fltk
