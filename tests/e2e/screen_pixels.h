// What the screen shows, read back from it: what a user would see, whichever window drew it.
#pragma once

#include <windows.h>

#include <string_view>

namespace e2e {

struct TPixelCount {
  int total;
  int dark;  // as dark as text: darker than the 3-D shadow greys of frames and bevels
};

TPixelCount CountPixels(const RECT& screen);

// Until Wine has put a window's drawing on the X screen, its place there is black, which would
// pass for text; every control here is drawn light, with dark text and lines on it.
bool LooksPainted(const TPixelCount& pixels);

// Text drawn on a light ground.
bool ShowsText(const RECT& screen);

// Whether the screen shows the label's client exactly as a static control draws this text there:
// all of it in the dialog colour, the text in the form's font from its top left corner.
bool ShowsAsStaticDraws(HWND label, std::string_view text);

}  // namespace e2e
