#pragma once

#include <windows.h>

#include <string_view>

namespace e2e {

// The form's font at this screen density; the caller deletes it.
HFONT CreateFormFont(int dpi);

// The size a label needs for this text in the form's font at this screen density, measured the
// way a static control draws it.
SIZE TextExtent(std::string_view text, int dpi);

// The screen density the driver and the program share.
int ScreenDpi();

}  // namespace e2e
