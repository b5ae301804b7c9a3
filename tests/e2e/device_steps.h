// Choosing the settings, opening and releasing the mouse as a user does, and the two states of
// the window that follow.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "data_line_recorder.h"
#include "report.h"
#include "session.h"
#include "velmo_controls.h"
#include "velmo_process.h"

namespace e2e {

inline constexpr char kReleaseHint[] =
    "Press Enter to release the \r\nmouse device, and display \r\nthe cursor again. ";

// Clicks one item of each group, then waits for the window to show the settings.
void ChooseSettings(TSession& session, HWND form, const TSettings& settings);

// With the mouse on the button, or from the keyboard: Alt+C to create, Enter to release (the
// button has the focus while a device is open).
enum class TPress { Click, Keyboard };
void PressDeviceButton(TSession& session, const TVelmo& velmo, TPress press);

// Each waits for the window to show the state, then checks every part of it.
bool CheckDeviceOpen(TReport& report, const TVelmo& velmo, std::string_view after);
bool CheckNoDevice(TReport& report, HWND form, std::string_view after);

// The settings chosen, then a click on Create; true if the window shows the device open.
bool OpenByClick(TSession& session, const TVelmo& velmo, const TSettings& settings);

// A point of the window's own surface, on no control: a press there reaches the form alone.
POINT BareSpotOf(HWND form);
// Puts the pointer there, far enough from every edge of the screen for the moves of a test, and
// waits for the open device to have read that move and to show `rest` again.
bool ParkPointer(TSession& session, HWND form, TDataLineRecorder& recorder,
                 const std::string& rest);
// The same at another point, named in the report by `place`.
bool ParkPointerAt(TSession& session, POINT at, std::string_view place, TDataLineRecorder& recorder,
                   const std::string& rest);

}  // namespace e2e
