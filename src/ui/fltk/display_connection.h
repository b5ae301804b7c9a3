// The display the backend draws on. FLTK 1.3 speaks X11 alone; FLTK 1.4 speaks X11 or Wayland,
// one of them chosen when the display is opened (FLTK_BACKEND, else Wayland where a compositor
// answers). What the backend asks of X11 itself (properties, event masks, the focus events) it
// asks only while the display is an X one.
#pragma once

namespace ui::fltk {

// Opens the display FLTK will use, or ends the program with one line on standard error and exit
// status 1 when there is none.
void OpenDisplay();

// Whether FLTK has opened an X display.
bool OnX11();

}  // namespace ui::fltk
