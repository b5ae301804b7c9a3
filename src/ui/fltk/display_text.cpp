/*
 * Copies a caption byte by byte, converting line breaks and doubling only a leading "@".
 */
#include "ui/fltk/display_text.h"

namespace ui::fltk {

std::string DisplayText(std::string_view caption) {
  std::string text;
  text.reserve(caption.size() + 1);
  if (!caption.empty() && caption.front() == '@') text += '@';
  for (std::size_t k = 0; k < caption.size(); ++k) {
    const char c = caption[k];
    if (c == '\r') {
      text += '\n';
      // Skips the LF of a CR LF pair, which would otherwise give two breaks.
      if (k + 1 < caption.size() && caption[k + 1] == '\n') ++k;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace ui::fltk
