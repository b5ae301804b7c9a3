// Where the form's window goes, as the Windows program places it: at the design position where it
// fits in the work area, frame and all, and otherwise moved no further than it takes. The design
// position is the window's own, inside the frame, as X programs place themselves. The frame's
// size is known only once the window manager has framed the window, so the window is placed by
// its own size first and moved once when it is mapped, if its frame does not fit.
#pragma once

#include <FL/Fl_Window.H>

namespace ui::fltk {

class TScreenPlacement {
 public:
  // Gives the window its first position.
  TScreenPlacement(Fl_Window& window, int designLeft, int designTop);
  ~TScreenPlacement();
  TScreenPlacement(const TScreenPlacement&) = delete;
  TScreenPlacement& operator=(const TScreenPlacement&) = delete;

 private:
  static int WatchMapping(void* event, void* self);
  void PlaceFramed();

  Fl_Window& window_;
  int designLeft_;
  int designTop_;
  bool placed_ = false;
};

}  // namespace ui::fltk
