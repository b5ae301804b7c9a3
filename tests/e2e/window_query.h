// Reading another process's windows. Every message goes with a timeout, so that a hung program
// fails the run instead of hanging it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

std::string TextOf(HWND window);
std::string ClassOf(HWND window);
// Class names compare without regard to case.
bool IsClass(HWND window, const char* name);
// The shown top-level window of the process that is neither owned nor a message box, or null.
HWND MainWindowOf(DWORD processId);
LONG StyleOf(HWND window);
LONG ExStyleOf(HWND window);
bool IsChecked(HWND button);

RECT ScreenRectOf(HWND window);
// The middle of the title bar's close box, where a click closes the window.
POINT CloseBoxOf(HWND window);
// Relative to the client area of the window's parent, as a layout places it.
RECT RectInParent(HWND window);
SIZE ClientSizeOf(HWND window);
POINT CenterOf(HWND window);

// Among all descendants of root.
std::vector<HWND> DescendantsById(HWND root, int id);
// Throws TAbort unless exactly one descendant has the ID.
HWND DescendantById(HWND root, int id);
// The window with the keyboard focus in the thread's input state, or null.
HWND FocusOf(DWORD threadId);

// For messages: the control's ID and text.
std::string Describe(HWND window);

}  // namespace e2e
