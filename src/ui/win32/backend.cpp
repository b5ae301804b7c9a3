// The Win32 backend: native windows of the standard classes, served by one message loop.
#include "ui/backend.h"

#include <windows.h>

#include <commctrl.h>

#include "ui/win32/control_peers.h"
#include "ui/win32/form_window.h"
#include "ui/win32/pointer_tracking.h"
#include "win32/wide_text.h"

namespace ui::backend {

void InitializeApplication() {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  win32::TFormWindow::RegisterWindowClass();
  win32::RegisterLabelClass();
}

namespace {

// A box of the program's own, in Unicode, for the paths the user gave.
void ShowProgramBox(std::string_view text, UINT icon) {
  MessageBoxW(nullptr, ::win32::TWideText(text).CString(), L"Velmo", MB_OK | icon);
}

}  // namespace

// A program without a console: the box is the only way the user hears of it. It may come from a
// thread of its own while our window is the foreground one; Wine 10 then makes the box the
// foreground window but leaves the keyboard with the window. Sharing the window thread's input
// for as long as the box shows gives it the keys, as the window's own box would have them. Only
// a thread of ours: another program's input is none of ours to share.
void ReportProblem(std::string_view text) {
  DWORD process = 0;
  const DWORD foreground = GetWindowThreadProcessId(GetForegroundWindow(), &process);
  const DWORD self = GetCurrentThreadId();
  const bool attached = foreground != 0 && foreground != self && process == GetCurrentProcessId() &&
                        AttachThreadInput(self, foreground, TRUE);
  ShowProgramBox(text, MB_ICONERROR);
  if (attached) AttachThreadInput(self, foreground, FALSE);
}

// From a command prompt, where a program of the GUI subsystem gets no standard output, the box is
// the only way the user sees it. The text's last line break would be an empty line in the box.
void ShowAnswer(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  ShowProgramBox(text, MB_ICONINFORMATION);
}

// Without the C runtime's streams, which would bring their own start-up into the program.
void WriteError(std::string_view text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

bool ReportStartupProblem(std::string_view text) {
  ReportProblem(text);
  return true;
}

// The performance counter: on every Windows from XP on, unlike GetTickCount64. Scaled in double
// precision, which keeps far less than a millisecond of error for any time a system runs, and
// never goes back: on a 32-bit system a 64-bit integer division is a call into the compiler's
// run-time library, which would bring a kilobyte of code into the program for this one line.
std::uint64_t SteadyMilliseconds() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  const double milliseconds =
      static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
  // Through the signed type, which the processor converts itself.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(milliseconds));
}

std::unique_ptr<TFormPeer> CreateFormPeer(TForm& form) {
  return std::make_unique<win32::TFormWindow>(form);
}

std::unique_ptr<TControlPeer> CreateControlPeer(TControl& control, TForm& form) {
  switch (control.Kind()) {
    case TControlKind::Label:
      return win32::CreateLabelPeer(control, form);
    case TControlKind::Bevel:
      return win32::CreateBevelPeer(control, form);
    case TControlKind::GroupBox:
      return win32::CreateGroupBoxPeer(control, form);
    case TControlKind::RadioGroup:
      // The form makes a TRadioGroup for every control of this kind.
      return win32::CreateRadioGroupPeer(static_cast<TRadioGroup&>(control), form);
    case TControlKind::Button:
      return win32::CreateButtonPeer(control, form);
  }
  LayoutMismatch(control.Name());
}

int RunMessageLoop(TForm& mainForm) {
  // A form whose window could not be made would never send the quit message.
  if (!mainForm.Handle()) return 1;
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // Tab, arrows, Enter and Alt+letter move between and press the form's controls.
    HWND form = static_cast<HWND>(mainForm.Handle());
    win32::BeforeMessage(message);
    if (!form || !IsDialogMessageA(form, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    win32::AfterMessage(message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace ui::backend
