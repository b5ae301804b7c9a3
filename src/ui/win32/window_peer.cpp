#include "ui/win32/window_peer.h"

namespace ui::win32 {

TWindowLink* TWindowLink::Find(TWindowLink* first, HWND window) {
  TWindowLink* link = first;
  while (link && link->window_ != window) link = link->next_;
  return link;
}

void TWindowLink::Link(TWindowLink*& first, HWND window) {
  window_ = window;
  next_ = first;
  first = this;
}

void TWindowLink::Unlink(TWindowLink*& first) {
  if (!window_) return;
  TWindowLink** link = &first;
  while (*link != this) link = &(*link)->next_;
  *link = next_;
  window_ = nullptr;
}

}  // namespace ui::win32
