// The Windows program's colours, measured on its window: FLTK draws the same controls in them.
#pragma once

namespace ui::fltk {

inline constexpr unsigned char kFaceGrey = 245;    // the button face, the form's background
inline constexpr unsigned char kFrameGrey = 174;   // group frames and button borders
inline constexpr unsigned char kShadowGrey = 166;  // the shadow of a sunken edge
inline constexpr unsigned char kPushedGrey = 229;  // a button held down

}  // namespace ui::fltk
