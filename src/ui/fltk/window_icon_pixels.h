// The program's icon as pixels, at the sizes its windows publish: made from res/icon/velmo.svg
// at build time (cmake/linux_desktop.cmake), since FLTK's core library reads no image files.
#pragma once

#include <span>

namespace ui::fltk {

struct TIconPixels {
  int size;
  // size x size pixels of 8-bit RGBA, not premultiplied, top row first.
  const unsigned char* rgba;
};

extern const std::span<const TIconPixels> kWindowIconPixels;

}  // namespace ui::fltk
