// What the desktop knows the program's windows by: their class, WM_CLASS "velmo", "Velmo", which
// the menu entry's StartupWMClass and docks match, and the icon, as _NET_WM_ICON at several sizes.
#pragma once

namespace ui::fltk {

// For every window shown after it: the form's and the message boxes'.
void UseProgramIdentity();

}  // namespace ui::fltk
