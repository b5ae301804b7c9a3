// Opening, holding and releasing the system mouse.
#include <string_view>

#include "window/mouse_device.h"
#include "window/velmo_form.h"

namespace velmo {

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

namespace {

constexpr unsigned kPollTimer = 0;
constexpr unsigned kPollMilliseconds = 83;

}  // namespace

dinput::HRESULT TVelmoForm::OpenDevice(dinput::WindowHandle window) {
  KillTimer(kPollTimer);
  CloseDevice();
  const Settings settings = ReadSettings();
  const dinput::DWORD flags = CooperativeFlags(settings.exclusive, settings.foreground);

  if (!directInput_.create) return dinput::DIERR_NOTFOUND;
  dinput::HRESULT result = directInput_.create(
      directInput_.instance, dinput::DIRECTINPUT_VERSION, dinput::IID_IDirectInput8A,
      reinterpret_cast<void**>(DirectInputObject.Out()), nullptr);
  if (dinput::Failed(result)) return result;

  result = DirectInputObject->CreateDevice(dinput::GUID_SysMouse, MouseDevice.Out(), nullptr);
  if (dinput::Failed(result)) return result;

  result = MouseDevice->SetDataFormat(&MouseDataFormat());
  if (dinput::Failed(result)) return result;

  result = MouseDevice->SetCooperativeLevel(window, flags);
  if (result == dinput::DIERR_UNSUPPORTED && settings.exclusive && !settings.foreground) {
    CloseDevice();
    ShowBox(
        "SetCooperativeLevel() returned DIERR_UNSUPPORTED.\r\nFor security reasons, background "
        "exclusive mouse\r\naccess is not allowed."sv,
        ui::TMessageIcon::None);
    return dinput::DI_OK;
  }
  if (dinput::Failed(result)) return result;

  if (!settings.immediate) {
    result = MouseDevice->SetProperty(dinput::DIPROP_BUFFERSIZE, &MouseBufferSize().diph);
    if (dinput::Failed(result)) return result;
  }

  // May fail while the window is in the background; the polls and activation retry it.
  MouseDevice->Acquire();
  SetTimer(kPollTimer, kPollMilliseconds);
  return dinput::DI_OK;
}

void TVelmoForm::CloseDevice() {
  ReleaseMouse();
}

void TVelmoForm::CreateDeviceButtonClick() {
  if (MouseDevice) {
    CloseDevice();
  } else if (dinput::Failed(OpenDevice(Handle()))) {
    // Released before the box: a device still held would be acquired again when the box's
    // activation reaches the window, and an exclusive one would take the mouse the user needs
    // for OK.
    CloseDevice();
    ShowBox("CreateDevice() failed. The sample will now exit."sv, ui::TMessageIcon::Error);
    // As the box says: the window closes, through the same path as Exit.
    Close();
  } else {
    // Enter then presses the button, the way out of an exclusive hold on the mouse.
    CreateDeviceButton.SetFocus();
  }
  RefreshControls();
}

void TVelmoForm::FormActivate() {
  if (MouseDevice) MouseDevice->Acquire();
}

void TVelmoForm::FormDestroy() {
  KillTimer(kPollTimer);
  CloseDevice();
}

}  // namespace velmo
