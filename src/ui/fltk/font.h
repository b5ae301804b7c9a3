// The one font a form and all its controls share.
#pragma once

#include <FL/Enumerations.H>

#include "ui/fltk/scale.h"

namespace ui::fltk {

struct TFont {
  Fl_Font Face;
  int Size;        // pixels
  int LineHeight;  // from one line of a multi-line text to the next, as the design spaces them
};

// The design's font at the design's character height, scaled to the screen.
TFont FormFont(int designHeight, const TScale& scale);

}  // namespace ui::fltk
