/*
 * Runs a topmost popup window on a thread of its own, so its clicks are queued and dispatched
 * there and not in the thread that made the pad. The constructor blocks until the window is up or
 * the thread has ended, so a pad that was constructed has a window. The destructor closes the
 * window, which ends the message loop, and waits for the thread before closing the handles.
 */
#include "click_pad.h"

#include "driver_window_class.h"
#include "report.h"

namespace e2e {
namespace {

constexpr char kClassName[] = "VelmoE2eClickPad";

LRESULT CALLBACK PadProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      // The click still arrives as a message, it just does not activate the pad.
      return MA_NOACTIVATE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

TClickPad::TClickPad(const RECT& screen) : screen_(screen) {
  RegisterDriverClass(kClassName, PadProc, COLOR_HIGHLIGHT);
  ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!ready_) throw TAbort("cannot make the event that starts the click pad");
  thread_ = CreateThread(nullptr, 0, ServeThread, this, 0, nullptr);
  if (!thread_) {
    CloseHandle(ready_);
    throw TAbort("cannot start the thread of the click pad");
  }
  // The thread ends at once if it cannot make the window.
  const HANDLE either[] = {ready_, thread_};
  // Waiting for the event alone would hang here if the window could not be made, as Serve then
  // returns without setting it.
  WaitForMultipleObjects(2, either, FALSE, INFINITE);
  if (!window_) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(ready_);
    throw TAbort("cannot create the driver's click pad");
  }
}

TClickPad::~TClickPad() {
  // DestroyWindow works only from the thread that owns the window, so WM_CLOSE is posted: the
  // default handling destroys the window there, and WM_DESTROY posts the quit message that ends
  // Serve.
  PostMessageA(window_, WM_CLOSE, 0, 0);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  CloseHandle(ready_);
}

DWORD WINAPI TClickPad::ServeThread(void* pad) {
  static_cast<TClickPad*>(pad)->Serve();
  return 0;
}

void TClickPad::Serve() {
  const HWND window = CreateWindowExA(
      WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, "Click pad",
      WS_POPUP | WS_BORDER, screen_.left, screen_.top, screen_.right - screen_.left,
      screen_.bottom - screen_.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  // Stored before the event is set, because the constructor reads it as soon as it wakes.
  window_ = window;
  SetEvent(ready_);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
}

}  // namespace e2e
