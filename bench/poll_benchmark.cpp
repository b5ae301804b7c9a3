// The cost of one poll of the open mouse, read, format and compare, against a device that
// answers at once, so that what is measured is the program's own work.
#include <benchmark/benchmark.h>

#include <cstring>

#include "dinput/dinput8.h"
#include "ui/message.h"
#include "window/velmo_form.h"

namespace {

// Plays both DirectInput and the device it creates, so CreateDevice can hand out the object
// itself. The single override of each IUnknown method serves both bases.
class SteadyMouse final : public dinput::IDirectInputDevice8A, public dinput::IDirectInput8A {
 public:
  dinput::HRESULT DI_STDCALL QueryInterface(const dinput::GUID&, void** out) override {
    *out = nullptr;
    return dinput::E_NOTIMPL;
  }
  // References are not counted: the object is static and must outlive whatever the form releases.
  dinput::ULONG DI_STDCALL AddRef() override { return 1; }
  dinput::ULONG DI_STDCALL Release() override { return 1; }
  dinput::HRESULT DI_STDCALL CreateDevice(const dinput::GUID&, dinput::IDirectInputDevice8A** out,
                                          dinput::IUnknown*) override {
    *out = this;
    return dinput::DI_OK;
  }
  dinput::HRESULT DI_STDCALL SetProperty(const dinput::GUID*,
                                         const dinput::DIPROPHEADER*) override {
    return dinput::DI_OK;
  }
  dinput::HRESULT DI_STDCALL Acquire() override { return dinput::DI_OK; }
  dinput::HRESULT DI_STDCALL Unacquire() override { return dinput::DI_OK; }
  dinput::HRESULT DI_STDCALL SetDataFormat(const dinput::DIDATAFORMAT*) override {
    return dinput::DI_OK;
  }
  dinput::HRESULT DI_STDCALL SetCooperativeLevel(dinput::WindowHandle, dinput::DWORD) override {
    return dinput::DI_OK;
  }
  // Moving every read, so that each poll formats a line that differs from the one shown.
  dinput::HRESULT DI_STDCALL GetDeviceState(dinput::DWORD size, void* state) override {
    // x runs from -100 to 99 and repeats after 200 reads: the first read gives 1 % 200 - 100 =
    // -99, the 200th gives -100.
    dinput::DIMOUSESTATE2 moved{++x_ % 200 - 100, -3, 120, {0x80, 0, 0x80, 0, 0, 0, 0, 0}};
    std::memcpy(state, &moved, size < sizeof moved ? size : sizeof moved);
    return dinput::DI_OK;
  }
  dinput::HRESULT DI_STDCALL GetDeviceData(dinput::DWORD, dinput::DIDEVICEOBJECTDATA* data,
                                           dinput::DWORD* inOut, dinput::DWORD) override {
    // Offsets 0, 4 and 12 are x, y and the first button, pressed and then released. Negative moves
    // travel as their unsigned bit pattern. All four events come back on each call, whatever count
    // was passed in, so the caller's array needs room for four.
    const dinput::DIDEVICEOBJECTDATA events[] = {
        {0, static_cast<dinput::DWORD>(++x_ % 200 - 100), 0, 0, 0},
        {4, static_cast<dinput::DWORD>(-3), 0, 0, 0},
        {12, 0x80, 0, 0, 0},
        {12, 0, 0, 0, 0}};
    std::memcpy(data, events, sizeof events);
    *inOut = 4;
    return dinput::DI_OK;
  }

 private:
  dinput::LONG x_ = 0;
};

SteadyMouse steadyMouse;

// The cast matters because the object has two bases: the caller reads the void pointer as an
// IDirectInput8A, so it must point at that base and not at the device one.
dinput::HRESULT DI_STDCALL CreateSteady(dinput::InstanceHandle, dinput::DWORD, const dinput::GUID&,
                                        void** out, dinput::IUnknown*) {
  *out = static_cast<dinput::IDirectInput8A*>(&steadyMouse);
  return dinput::DI_OK;
}

// Opening the device and closing the form stay outside the loop, which is the only part timed. The
// timer message is delivered by hand, so no iteration waits for a real timer.
void Poll(benchmark::State& state, bool immediate) {
  velmo::TVelmoForm form({&CreateSteady, nullptr});
  form.Created();
  form.DataStyleRadioGroup.SetItemIndex(immediate ? 0 : 1);
  form.CreateDeviceButton.Click();
  const ui::TMessage tick{ui::WmTimer, 0, 0};
  for (auto _ : state) form.Deliver(tick);
  form.Close();
}

void BM_PollImmediate(benchmark::State& state) {
  Poll(state, true);
}
void BM_PollBuffered(benchmark::State& state) {
  Poll(state, false);
}

BENCHMARK(BM_PollImmediate);
BENCHMARK(BM_PollBuffered);

}  // namespace

BENCHMARK_MAIN();
