// Reading the open mouse on every tick of the poll timer.
#include <cstring>
#include <string_view>

#include "window/mouse_device.h"
#include "window/velmo_form.h"

namespace velmo {

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

namespace {

constexpr dinput::DWORD kEventCapacity = 16;

// A device that answers "input lost" to every attempt must not hold the window; the next tick
// tries again.
constexpr int kAcquireAttempts = 4;

}  // namespace

void TVelmoForm::WMTimer(const ui::TMessage&) {
  if (DataStyleRadioGroup.ItemIndex() == 0)
    PollImmediate();
  else
    PollBuffered();
}

void TVelmoForm::RecoverAcquisition() {
  dinput::HRESULT result = MouseDevice->Acquire();
  for (int attempt = 1; result == dinput::DIERR_INPUTLOST && attempt < kAcquireAttempts; ++attempt)
    result = MouseDevice->Acquire();
  if (result == dinput::DIERR_OTHERAPPHASPRIO || result == dinput::DIERR_NOTACQUIRED)
    ShowDataText("Unacquired"sv);
}

void TVelmoForm::PollImmediate() {
  if (!MouseDevice) return;
  dinput::DIMOUSESTATE2 state;
  std::memset(&state, 0, sizeof state);
  if (dinput::Failed(MouseDevice->GetDeviceState(sizeof state, &state))) {
    RecoverAcquisition();
    return;
  }
  // The label is rewritten only when the text differs.
  ShowDataText(FormatImmediateLine(state, line_));
}

void TVelmoForm::PollBuffered() {
  if (!MouseDevice) return;
  dinput::DIDEVICEOBJECTDATA events[kEventCapacity];
  dinput::DWORD count = kEventCapacity;
  // An overflow is a success: events were lost, but the ones returned are real and are shown.
  if (dinput::Failed(MouseDevice->GetDeviceData(sizeof events[0], events, &count, 0))) {
    RecoverAcquisition();
    return;
  }
  ShowDataText(
      FormatBufferedLine({events, count < kEventCapacity ? count : kEventCapacity}, line_));
}

}  // namespace velmo
