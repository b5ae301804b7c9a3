#include "ui/fltk/font.h"

#include <FL/Fl.H>

#include <cstdlib>

namespace ui::fltk {
namespace {

// The window was laid out in MS Sans Serif, which Linux does not have. At its 11 pixels the
// Windows program draws the longest line of the behaviour text 470 pixels wide (room: 487) and
// the data prompt 441 (room: 465). Nimbus Sans, URW's Helvetica from Debian's fonts-urw-base35,
// draws them 468 and 438 wide at 10 pixels, and at 11 already 489 and 463, past the box;
// FLTK's own Helvetica (DejaVu Sans through fontconfig) needs 579 and 540 at 11 and still 499
// and 472 at 10, DejaVu Sans Condensed 489 and 455 at 10.
constexpr char kFace[] = " Nimbus Sans";  // leading blank: the regular style
constexpr int kSizeOfDesignHeight11 = 10;

// MS Sans Serif's lines are 13 pixels apart at that height; the design's labels and boxes are
// sized for it.
constexpr int kLineHeightOfDesignHeight11 = 13;

}  // namespace

TFont FormFont(int designHeight, const TScale& scale) {
  Fl::set_font(FL_FREE_FONT, kFace);
  const int height = std::abs(designHeight);
  return {FL_FREE_FONT, scale(height * kSizeOfDesignHeight11 / 11),
          scale(height * kLineHeightOfDesignHeight11 / 11)};
}

}  // namespace ui::fltk
