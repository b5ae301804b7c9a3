#pragma once

#include "window/fixed_text.h"

namespace velmo {

// Room for the longest combination of paragraphs, checked where they are written.
using BehaviorTextBuffer = TFixedText<1536>;

// The explanation shown in the "Expected Behavior" box for one combination of settings.
BehaviorTextBuffer BehaviorText(bool exclusive, bool foreground, bool immediate);

}  // namespace velmo
