#pragma once

#include "ui/form.h"

namespace ui::win32 {

// Puts the controls' windows in the z-order the form was designed with. The z-order is also the
// order the keyboard moves through, so the windowed controls go first, by tab order. Labels and
// bevels were painted on their parent in the original class library, beneath every windowed
// control and each over the ones declared before it; they keep that stacking here.
void StackControls(const TForm& form);

}  // namespace ui::win32
