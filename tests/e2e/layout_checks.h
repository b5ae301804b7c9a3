// How the window and its controls are built, at any screen density.
#pragma once

#include <windows.h>

#include <string_view>

#include "report.h"

namespace e2e {

// Design pixels at 96 dpi, as the screen shows them.
int Scaled(int designPixels, int dpi);

void CheckFrame(TReport& report, HWND form, int dpi);
// Where the window fits on the screen there.
void CheckDesignPosition(TReport& report, HWND form);
void CheckControls(TReport& report, HWND form, int dpi);
// The data line shares its place with the bevel, which must not hide it.
void CheckDataLineDrawn(TReport& report, HWND form);
// A label is as large as its text, whatever its design size was.
void CheckLabelFitsText(TReport& report, HWND label, int dpi, std::string_view name);

}  // namespace e2e
