#include "ui/fltk/window_icon.h"

#include <FL/Fl_Image.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include "ui/fltk/window_icon_pixels.h"

namespace ui::fltk {

void UseProgramIdentity() {
  // FLTK names the class from this with its first letter raised: "velmo", "Velmo".
  Fl_Window::default_xclass("velmo");
  std::vector<std::unique_ptr<Fl_RGB_Image>> images;
  std::vector<const Fl_RGB_Image*> icons;
  for (const TIconPixels& pixels : kWindowIconPixels) {
    images.push_back(std::make_unique<Fl_RGB_Image>(pixels.rgba, pixels.size, pixels.size, 4));
    icons.push_back(images.back().get());
  }
  // FLTK keeps copies: the images here may go.
  Fl_Window::default_icons(icons.data(), static_cast<int>(icons.size()));
}

}  // namespace ui::fltk
