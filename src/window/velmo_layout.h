#pragma once

#include "ui/layout.h"

namespace velmo {

// The main window as it was designed: caption, frame and every control in declaration order.
const ui::TFormSpec& VelmoLayout();

}  // namespace velmo
