// The program's own operator new, linked into this test alone: when memory runs out it lets the
// mouse go and ends the process with a failure status, instead of throwing into code that
// could not handle it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include "dinput/dinput8.h"
#include "window/mouse_device.h"

namespace {

// Says on the error stream what is done to it, which is all a test can see of a process that
// has ended.
class TTellingMouse final : public dinput::IDirectInputDevice8A {
 public:
  dinput::HRESULT DI_STDCALL QueryInterface(const dinput::GUID&, void** out) override {
    *out = nullptr;
    return dinput::E_NOTIMPL;
  }
  dinput::ULONG DI_STDCALL AddRef() override { return 2; }
  dinput::ULONG DI_STDCALL Release() override {
    std::fputs("released ", stderr);
    return 0;
  }
  dinput::HRESULT DI_STDCALL SetProperty(const dinput::GUID*,
                                         const dinput::DIPROPHEADER*) override {
    return dinput::DI_OK;
  }
  dinput::HRESULT DI_STDCALL Acquire() override { return dinput::DI_OK; }
  dinput::HRESULT DI_STDCALL Unacquire() override {
    std::fputs("unacquired ", stderr);
    return dinput::DI_OK;
  }
  dinput::HRESULT DI_STDCALL GetDeviceState(dinput::DWORD, void*) override { return dinput::DI_OK; }
  dinput::HRESULT DI_STDCALL GetDeviceData(dinput::DWORD, dinput::DIDEVICEOBJECTDATA*,
                                           dinput::DWORD*, dinput::DWORD) override {
    return dinput::DI_OK;
  }
  dinput::HRESULT DI_STDCALL SetDataFormat(const dinput::DIDATAFORMAT*) override {
    return dinput::DI_OK;
  }
  dinput::HRESULT DI_STDCALL SetCooperativeLevel(dinput::WindowHandle, dinput::DWORD) override {
    return dinput::DI_OK;
  }
};

// More than any machine can give, through a variable so that the compiler cannot see it coming.
volatile std::size_t impossibleSize = std::numeric_limits<std::size_t>::max() / 2;

TEST(AllocationDeathTest, OutOfMemoryReleasesTheMouseAndEndsWithAFailure) {
  EXPECT_EXIT(
      {
        static TTellingMouse mouse;
        *velmo::MouseDevice.Out() = &mouse;
        static_cast<void>(::operator new(impossibleSize));
        std::fputs("returned", stderr);
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "^unacquired released $");
}

TEST(AllocationTest, GivesDistinctMemoryEvenForNothing) {
  void* first = ::operator new(0);
  void* second = ::operator new(0);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(first, second);
  ::operator delete(first);
  ::operator delete(second);
  char* chars = new char[16];
  chars[15] = 'x';
  delete[] chars;
}

}  // namespace
