// The part of DirectInput 8 this program speaks, declared from its published binary interface so
// that it compiles without the platform's headers. Interfaces list every method in vtable order;
// the ones the program never calls have bodies that answer "not implemented", so an
// implementation of our own overrides only what it uses.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define DI_STDCALL __attribute__((stdcall))
#else
#define DI_STDCALL
#endif

namespace dinput {

using HRESULT = std::int32_t;
using DWORD = std::uint32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using BYTE = std::uint8_t;
using WindowHandle = void*;
using InstanceHandle = void*;

inline constexpr bool Failed(HRESULT result) {
  return result < 0;
}

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};

inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

// A copy in each file that takes one's address, not one shared: DirectInput compares GUIDs by
// value, and binutils 2.40 warns at the optimised Windows link for a shared one whose file
// constructs nothing at run time.
constexpr GUID IID_IDirectInput8A = {
    0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
constexpr GUID GUID_SysMouse = {
    0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr GUID GUID_XAxis = {
    0xA36D02E0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr GUID GUID_YAxis = {
    0xA36D02E1, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr GUID GUID_ZAxis = {
    0xA36D02E2, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

inline constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

inline constexpr HRESULT DI_OK = 0;
inline constexpr HRESULT DI_BUFFEROVERFLOW = 1;
inline constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005u);
inline constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
inline constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
inline constexpr HRESULT DIERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT DIERR_NOTFOUND = static_cast<HRESULT>(0x80070002u);
inline constexpr HRESULT DI_NOEFFECT = 1;
inline constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AAu);
inline constexpr HRESULT DIERR_NOTBUFFERED = static_cast<HRESULT>(0x80040207u);
inline constexpr HRESULT DIERR_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT DIERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT DIERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047Eu);
inline constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = static_cast<HRESULT>(0x80070481u);
// The system's headers have E_NOTIMPL, of the same value, as a macro, which the bodies below then
// use; ours is for the code that goes without them.
#ifndef E_NOTIMPL
inline constexpr HRESULT E_NOTIMPL = DIERR_UNSUPPORTED;
#endif

inline constexpr DWORD DISCL_EXCLUSIVE = 1;
inline constexpr DWORD DISCL_NONEXCLUSIVE = 2;
inline constexpr DWORD DISCL_FOREGROUND = 4;
inline constexpr DWORD DISCL_BACKGROUND = 8;

inline constexpr DWORD DIDF_RELAXIS = 2;
inline constexpr DWORD DIPH_DEVICE = 0;

// Axis and button type masks of a data format object: any instance, optionally absent.
inline constexpr DWORD DIDFT_ANYAXIS = 0x00FFFF03;
inline constexpr DWORD DIDFT_ANYBUTTON = 0x00FFFF0C;
inline constexpr DWORD DIDFT_OPTIONAL = 0x80000000;

struct DIOBJECTDATAFORMAT {
  const GUID* pguid;
  DWORD dwOfs;
  DWORD dwType;
  DWORD dwFlags;
};

struct DIDATAFORMAT {
  DWORD dwSize;
  DWORD dwObjSize;
  DWORD dwFlags;
  DWORD dwDataSize;
  DWORD dwNumObjs;
  const DIOBJECTDATAFORMAT* rgodf;
};

struct DIPROPHEADER {
  DWORD dwSize;
  DWORD dwHeaderSize;
  DWORD dwObj;
  DWORD dwHow;
};

struct DIPROPDWORD {
  DIPROPHEADER diph;
  DWORD dwData;
};

struct DIMOUSESTATE2 {
  LONG lX;
  LONG lY;
  LONG lZ;
  BYTE rgbButtons[8];
};

// Where each of the mouse's objects lies in its state record; a buffered event's dwOfs names its
// object by the same offset.
inline constexpr DWORD DIMOFS_X = offsetof(DIMOUSESTATE2, lX);
inline constexpr DWORD DIMOFS_Y = offsetof(DIMOUSESTATE2, lY);
inline constexpr DWORD DIMOFS_Z = offsetof(DIMOUSESTATE2, lZ);
inline constexpr DWORD DIMOFS_BUTTON0 = offsetof(DIMOUSESTATE2, rgbButtons);

struct DIDEVICEOBJECTDATA {
  DWORD dwOfs;
  DWORD dwData;
  DWORD dwTimeStamp;
  DWORD dwSequence;
  std::uintptr_t uAppData;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(DIDATAFORMAT) == 24);
static_assert(sizeof(DIOBJECTDATAFORMAT) == 16);
static_assert(sizeof(DIDEVICEOBJECTDATA) == 20);
#endif
static_assert(sizeof(DIPROPDWORD) == 20);
static_assert(sizeof(DIMOUSESTATE2) == 20);

// Properties are named by small integers passed where a GUID pointer is expected.
inline const GUID* DIPROP_BUFFERSIZE = reinterpret_cast<const GUID*>(std::uintptr_t{1});

class IUnknown {
 public:
  virtual HRESULT DI_STDCALL QueryInterface(const GUID& iid, void** object) = 0;
  virtual ULONG DI_STDCALL AddRef() = 0;
  virtual ULONG DI_STDCALL Release() = 0;

 protected:
  ~IUnknown() = default;
};

class IDirectInputDevice8A : public IUnknown {
 public:
  virtual HRESULT DI_STDCALL GetCapabilities(void*) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL EnumObjects(void*, void*, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL GetProperty(const GUID*, DIPROPHEADER*) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL SetProperty(const GUID* property, const DIPROPHEADER* header) = 0;
  virtual HRESULT DI_STDCALL Acquire() = 0;
  virtual HRESULT DI_STDCALL Unacquire() = 0;
  virtual HRESULT DI_STDCALL GetDeviceState(DWORD size, void* state) = 0;
  virtual HRESULT DI_STDCALL GetDeviceData(DWORD objectDataSize, DIDEVICEOBJECTDATA* data,
                                           DWORD* inOut, DWORD flags) = 0;
  virtual HRESULT DI_STDCALL SetDataFormat(const DIDATAFORMAT* format) = 0;
  virtual HRESULT DI_STDCALL SetEventNotification(void*) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL SetCooperativeLevel(WindowHandle window, DWORD flags) = 0;
  virtual HRESULT DI_STDCALL GetObjectInfo(void*, DWORD, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL GetDeviceInfo(void*) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL RunControlPanel(WindowHandle, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL Initialize(InstanceHandle, DWORD, const GUID&) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL CreateEffect(const GUID&, const void*, void**, IUnknown*) {
    return E_NOTIMPL;
  }
  virtual HRESULT DI_STDCALL EnumEffects(void*, void*, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL GetEffectInfo(void*, const GUID&) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL GetForceFeedbackState(DWORD*) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL SendForceFeedbackCommand(DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL EnumCreatedEffectObjects(void*, void*, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL Escape(void*) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL Poll() { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL SendDeviceData(DWORD, const DIDEVICEOBJECTDATA*, DWORD*, DWORD) {
    return E_NOTIMPL;
  }
  virtual HRESULT DI_STDCALL EnumEffectsInFile(const char*, void*, void*, DWORD) {
    return E_NOTIMPL;
  }
  virtual HRESULT DI_STDCALL WriteEffectToFile(const char*, DWORD, void*, DWORD) {
    return E_NOTIMPL;
  }
  virtual HRESULT DI_STDCALL BuildActionMap(void*, const char*, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL SetActionMap(void*, const char*, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL GetImageInfo(void*) { return E_NOTIMPL; }

 protected:
  ~IDirectInputDevice8A() = default;
};

class IDirectInput8A : public IUnknown {
 public:
  virtual HRESULT DI_STDCALL CreateDevice(const GUID& device, IDirectInputDevice8A** out,
                                          IUnknown* outer) = 0;
  virtual HRESULT DI_STDCALL EnumDevices(DWORD, void*, void*, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL GetDeviceStatus(const GUID&) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL RunControlPanel(WindowHandle, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL Initialize(InstanceHandle, DWORD) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL FindDevice(const GUID&, const char*, GUID*) { return E_NOTIMPL; }
  virtual HRESULT DI_STDCALL EnumDevicesBySemantics(const char*, void*, void*, void*, DWORD) {
    return E_NOTIMPL;
  }
  virtual HRESULT DI_STDCALL ConfigureDevices(void*, void*, DWORD, void*) { return E_NOTIMPL; }

 protected:
  ~IDirectInput8A() = default;
};

using DirectInput8CreateFn = HRESULT(DI_STDCALL*)(InstanceHandle instance, DWORD version,
                                                  const GUID& iid, void** out, IUnknown* outer);

// Where this run's DirectInput comes from; `create` is empty when none could be found.
struct Runtime {
  DirectInput8CreateFn create;
  InstanceHandle instance;
};

}  // namespace dinput
