// Windows tells a form that it has become active or inactive; X tells its window that the input
// focus has come or gone. Not every focus event is such a change.
#pragma once

namespace ui::fltk {

enum class TActivation { Unchanged, Gained, Lost };

// A FocusIn or FocusOut event (type, mode and detail as X gives them) on the form's own window.
// The focus moving between the window and a window inside it, or pointing at the pointer's
// window, leaves the form as active as it was; so does a keyboard grab, during which the
// focus only seems to leave.
TActivation ActivationOf(int type, int mode, int detail);

}  // namespace ui::fltk
