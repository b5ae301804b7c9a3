// What velmo's own CPU time under Wine is compared with: a window of velmo's size and place that
// opens the mouse through DirectInput 8 as velmo does, reads it every 83 ms and throws the reading
// away. What velmo costs beyond this is the cost of showing the reading.
//
// Usage: velmo_dinput_reader.exe immediate|buffered (nonexclusive, foreground, as in the
// benchmark's scenarios). The window is titled "Velmo Reader".
// Ours first: some of DirectInput's names are macros in <windows.h>.
#include "dinput/com_ref.h"
#include "dinput/dinput8.h"
#include "dinput/runtime.h"
#include "window/mouse_device.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr char kClassName[] = "VelmoDinputReader";
constexpr UINT_PTR kPollTimer = 0;
constexpr UINT kPollMilliseconds = 83;
constexpr dinput::DWORD kEventCapacity = 16;

bool immediate = true;

void Poll() {
  using velmo::MouseDevice;
  if (!MouseDevice) return;
  dinput::HRESULT result;
  if (immediate) {
    dinput::DIMOUSESTATE2 state;
    std::memset(&state, 0, sizeof state);
    result = MouseDevice->GetDeviceState(sizeof state, &state);
  } else {
    dinput::DIDEVICEOBJECTDATA events[kEventCapacity];
    dinput::DWORD count = kEventCapacity;
    result = MouseDevice->GetDeviceData(sizeof events[0], events, &count, 0);
  }
  // Acquired again as velmo does, with nothing shown.
  if (dinput::Failed(result)) MouseDevice->Acquire();
}

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      Poll();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && velmo::MouseDevice) velmo::MouseDevice->Acquire();
      return 0;
    case WM_DESTROY:
      KillTimer(window, kPollTimer);
      velmo::ReleaseMouse();
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

bool OpenMouse(HWND window) {
  const dinput::Runtime runtime = dinput::LoadRuntime();
  if (!runtime.create) return false;
  if (dinput::Failed(
          runtime.create(runtime.instance, dinput::DIRECTINPUT_VERSION, dinput::IID_IDirectInput8A,
                         reinterpret_cast<void**>(velmo::DirectInputObject.Out()), nullptr)))
    return false;
  if (dinput::Failed(velmo::DirectInputObject->CreateDevice(dinput::GUID_SysMouse,
                                                            velmo::MouseDevice.Out(), nullptr)))
    return false;
  dinput::IDirectInputDevice8A* device = velmo::MouseDevice.Get();
  if (dinput::Failed(device->SetDataFormat(&velmo::MouseDataFormat()))) return false;
  if (dinput::Failed(device->SetCooperativeLevel(window, velmo::CooperativeFlags(false, true))))
    return false;
  if (!immediate && dinput::Failed(device->SetProperty(dinput::DIPROP_BUFFERSIZE,
                                                       &velmo::MouseBufferSize().diph)))
    return false;
  device->Acquire();
  return SetTimer(window, kPollTimer, kPollMilliseconds, nullptr) != 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  immediate = std::strcmp(commandLine, "buffered") != 0;

  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  if (!RegisterClassExA(&windowClass)) return 1;

  // Velmo's frame, at velmo's place.
  constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  constexpr DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  RECT frame{0, 0, 516, 472};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  HWND window = CreateWindowExA(exStyle, kClassName, "Velmo Reader", style, 192, 114,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  if (!OpenMouse(window)) {
    DestroyWindow(window);
    return 2;
  }

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
