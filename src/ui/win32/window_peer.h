// The object of the program that answers for one of its windows, found from the window's handle
// in a list the program keeps in its own memory. A window's user data and properties would hold
// it too, but any process on the desktop can read them, which shows it the program's addresses,
// and write them, which would have the program call through an address of that process's choice.
#pragma once

#include <windows.h>

namespace ui::win32 {

// One entry of a list of peers. The windows, and so the lists, belong to one thread.
class TWindowLink {
 public:
  TWindowLink(const TWindowLink&) = delete;
  TWindowLink& operator=(const TWindowLink&) = delete;

  // Null until the peer has a window, and again once it has let it go.
  HWND Window() const { return window_; }
  TWindowLink* Next() const { return next_; }

 protected:
  TWindowLink() = default;
  ~TWindowLink() = default;

  // The first entry from `first` on whose window is this one; null is no entry's.
  static TWindowLink* Find(TWindowLink* first, HWND window);
  // From here on the entry, at the head of the list, answers for this window, which is not null.
  void Link(TWindowLink*& first, HWND window);
  // Every peer does this before its window goes, and so before it ends: the list holds no entry
  // that is gone.
  void Unlink(TWindowLink*& first);

 private:
  TWindowLink* next_ = nullptr;
  HWND window_ = nullptr;
};

// The peers of one kind: TPeer derives from TWindowPeer<TPeer>.
template <class TPeer>
class TWindowPeer : public TWindowLink {
 public:
  static TPeer* Find(HWND window) { return static_cast<TPeer*>(TWindowLink::Find(first_, window)); }
  // The first peer for which the test holds, or null.
  template <class Test>
  static TPeer* FindIf(Test test) {
    for (TWindowLink* peer = first_; peer; peer = peer->Next())
      if (test(static_cast<TPeer&>(*peer))) return static_cast<TPeer*>(peer);
    return nullptr;
  }

 protected:
  TWindowPeer() = default;
  ~TWindowPeer() = default;
  void Link(HWND window) { TWindowLink::Link(first_, window); }
  void Unlink() { TWindowLink::Unlink(first_); }

 private:
  static inline TWindowLink* first_ = nullptr;
};

}  // namespace ui::win32
