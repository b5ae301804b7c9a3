#pragma once

#include <string>

namespace velmo {

// The explanation shown in the "Expected Behavior" box for one combination of settings.
std::string BehaviorText(bool exclusive, bool foreground, bool immediate);

}  // namespace velmo
