/*
 * Registers a window class for the driver's own module and accepts one that is already there, so a
 * second window of the same class can ask for it again.
 */
#include "driver_window_class.h"

#include <string>

#include "report.h"

namespace e2e {

void RegisterDriverClass(const char* name, WNDPROC procedure, int systemColor) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour is passed as its index plus one, which keeps index 0 apart from a null brush:
  // COLOR_WINDOW, 5, becomes 6.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(systemColor + 1));
  windowClass.lpszClassName = name;
  if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw TAbort("cannot register the class " + std::string(name) + " of a driver's window");
}

}  // namespace e2e
