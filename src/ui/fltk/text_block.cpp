#include "ui/fltk/text_block.h"

#include <algorithm>
#include <cstring>

// After ui's headers: X's define a macro None, which ui uses as a name.
#include <FL/fl_draw.H>

namespace ui::fltk {
namespace {

// Calls show(start, length, line number) for every line of the text.
template <class Show>
void ForEachLine(const char* text, Show show) {
  int line = 0;
  for (const char* start = text;; ++line) {
    const char* end = std::strchr(start, '\n');
    if (!end) {
      show(start, static_cast<int>(std::strlen(start)), line);
      return;
    }
    show(start, static_cast<int>(end - start), line);
    start = end + 1;
  }
}

}  // namespace

TTextBlock::TTextBlock(const TFont& font) : Fl_Widget(0, 0, 0, 0), lineHeight_(font.LineHeight) {
  box(FL_NO_BOX);
  labelfont(font.Face);
  labelsize(font.Size);
}

void TTextBlock::FitToText() {
  fl_font(labelfont(), labelsize());
  int width = 0;
  int lines = 0;
  ForEachLine(label() ? label() : "", [&](const char* start, int length, int) {
    width = std::max(width, static_cast<int>(fl_width(start, length) + 0.5));
    ++lines;
  });
  size(width, lines * std::max(lineHeight_, fl_height()));
}

void TTextBlock::draw() {
  if (!label()) return;
  fl_font(labelfont(), labelsize());
  fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
  const int lineHeight = std::max(lineHeight_, fl_height());
  // On the line's baseline as the Windows program draws it: the descent above the band's foot.
  const int baseline = lineHeight - fl_descent();
  ForEachLine(label(), [&](const char* start, int length, int line) {
    fl_draw(start, length, x(), y() + line * lineHeight + baseline);
  });
}

}  // namespace ui::fltk
