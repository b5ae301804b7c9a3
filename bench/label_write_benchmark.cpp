// The CPU time one write of the data line costs velmo's own window, measured under Wine (or on
// Windows) over thousands of writes with the window shown and its messages served, beside a write
// of the same text to a plain static of the same size; first with no device, then with the mouse
// open as in the CPU benchmark (nonexclusive, foreground), its poll timer stopped. Prints
// microseconds per write.
//
// Usage: velmo_label_write_benchmark.exe [WRITES]   (default 2000)
#include "dinput/dinput8.h"
#include "dinput/runtime.h"
#include "ui/application.h"
#include "window/data_line.h"
#include "window/velmo_form.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "ui/win32/native_control.h"

namespace {

double ProcessSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto seconds = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

void ServeMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Two immediate lines that differ in every tick, as with a moving mouse.
template <class Write>
double MicrosecondsPerWrite(int writes, Write write) {
  velmo::DataLine lines[2];
  dinput::DIMOUSESTATE2 states[2] = {{7, -3, 0, {}}, {-12, 4, 0, {0x80}}};
  velmo::FormatImmediateLine(states[0], lines[0]);
  velmo::FormatImmediateLine(states[1], lines[1]);
  const double start = ProcessSeconds();
  for (int i = 0; i < writes; ++i) {
    write(lines[i % 2].View());
    ServeMessages();
  }
  return (ProcessSeconds() - start) / writes * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int writes = argc > 1 ? std::atoi(argv[1]) : 2000;
  ui::TApplication application;
  auto& form = application.CreateForm<velmo::TVelmoForm>(dinput::LoadRuntime());
  form.Show();
  ServeMessages();

  HWND dataText = ui::win32::TNativeControl::Of(form.DataText).Window();
  RECT bounds;
  GetWindowRect(dataText, &bounds);
  MapWindowPoints(nullptr, static_cast<HWND>(form.Handle()), reinterpret_cast<POINT*>(&bounds), 2);
  // Where nothing overlaps it: over the behaviour box's lower part.
  HWND plain = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP,
                               bounds.left, bounds.top - 60, bounds.right - bounds.left,
                               bounds.bottom - bounds.top, static_cast<HWND>(form.Handle()),
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  ServeMessages();

  char text[256];
  const auto setText = [&](HWND window, std::string_view line) {
    const std::size_t size = line.size() < sizeof text - 1 ? line.size() : sizeof text - 1;
    line.copy(text, size);
    text[size] = '\0';
    SetWindowTextA(window, text);
  };
  std::printf("writes %d\n", writes);
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      form.CooperativeLevelRadioGroup.SetItemIndex(1);
      form.CreateDeviceButton.Click();
      form.KillTimer(0);
      ServeMessages();
      std::printf("with the mouse open:\n");
    }
    std::printf("data line, SetCaption         %7.1f us\n",
                MicrosecondsPerWrite(
                    writes, [&](std::string_view line) { form.DataText.SetCaption(line); }));
    std::printf(
        "data line window, SetWindowText %5.1f us\n",
        MicrosecondsPerWrite(writes, [&](std::string_view line) { setText(dataText, line); }));
    std::printf("plain static, SetWindowText   %7.1f us\n",
                MicrosecondsPerWrite(writes, [&](std::string_view line) { setText(plain, line); }));
  }
  DestroyWindow(plain);
  form.Close();
  ServeMessages();
  return 0;
}
