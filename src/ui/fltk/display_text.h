// Captions are written for Windows controls; FLTK draws them the same way once converted.
#pragma once

#include <string>
#include <string_view>

namespace ui::fltk {

// A line break is CR LF, or a CR or LF alone, as Windows' text drawing takes them; FLTK breaks
// lines at LF only. An "&" marks the accelerator in buttons and radio items, as it does in
// FLTK's own labels. A leading "@" would be drawn by FLTK as a symbol and is doubled.
std::string DisplayText(std::string_view caption);

}  // namespace ui::fltk
