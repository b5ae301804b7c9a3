# Writes a C++ source holding the window icon's pixels:
#   cmake -DDIR=folder -DSIZES=16,32,... -DOUTPUT=file.cpp -P embed_pixels.cmake
# reads DIR/velmo-SIZE.rgba for each size, SIZE x SIZE pixels of 8-bit RGBA, top row first.
set(arrays "")
set(entries "")
string(REPLACE "," ";" SIZES "${SIZES}")
foreach(size IN LISTS SIZES)
  set(file ${DIR}/velmo-${size}.rgba)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR expected "${size} * ${size} * 4 * 2")
  if(NOT digits EQUAL expected)
    message(FATAL_ERROR "${file}: ${digits} hex digits, not the ${expected} of ${size} x ${size} RGBA")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kPixels${size}[] = {${bytes}};\n")
  string(APPEND entries "    {${size}, kPixels${size}},\n")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made at build time from res/icon/velmo.svg.
#include \"ui/fltk/window_icon_pixels.h\"

namespace ui::fltk {
namespace {

${arrays}
constexpr TIconPixels kImages[] = {
${entries}};

}  // namespace

constexpr std::span<const TIconPixels> kWindowIconPixels{kImages};

}  // namespace ui::fltk
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
