// Pointer motion for a window of plain controls: only while a button is held, which is what a
// button pressed and dragged off before its release needs. FLTK asks for every motion on its
// windows, so that a mouse sending thousands of reports a second wakes the program as often,
// for controls that do nothing with them.
#pragma once

#include <FL/Fl_Window.H>

namespace ui::fltk {

// Replaces PointerMotionMask by ButtonMotionMask in what the shown window selects on its
// connection; the rest of FLTK's selection stays as it is.
void SelectMotionOnlyWhileDragging(const Fl_Window& window);

}  // namespace ui::fltk
