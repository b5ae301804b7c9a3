// A test's DirectInput mouse, made through LoadRuntime as the program makes it, on a desktop of
// the test's own, opened with the program's own data format and buffer size.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "desktop.h"
#include "dinput/com_ref.h"
#include "dinput/dinput8.h"

namespace x11_test {

inline constexpr dinput::DWORD kExclusiveForeground =
    dinput::DISCL_EXCLUSIVE | dinput::DISCL_FOREGROUND;
inline constexpr dinput::DWORD kNonexclusiveForeground =
    dinput::DISCL_NONEXCLUSIVE | dinput::DISCL_FOREGROUND;
inline constexpr dinput::DWORD kNonexclusiveBackground =
    dinput::DISCL_NONEXCLUSIVE | dinput::DISCL_BACKGROUND;

// The part of an event the program reads.
struct Event {
  dinput::DWORD offset;
  dinput::LONG data;
  bool operator==(const Event&) const = default;
};
void PrintTo(const Event& event, std::ostream* out);

class MouseTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program's data format and cooperative level, and for buffered data its 16-event
  // buffer; stops at the first failure.
  dinput::HRESULT Configure(dinput::DWORD flags, bool buffered = false);
  // Configure, then Acquire, both expected to succeed.
  void Open(dinput::DWORD flags, bool buffered = false);

  dinput::HRESULT ReadState(dinput::DIMOUSESTATE2& state);
  dinput::HRESULT ReadEvents(std::vector<dinput::DIDEVICEOBJECTDATA>& events,
                             dinput::DWORD count = 16);
  std::vector<Event> ReadEventsOk();

  Desktop desktop;
  dinput::ComRef<dinput::IDirectInput8A> directInput;
  dinput::ComRef<dinput::IDirectInputDevice8A> mouse;
};

}  // namespace x11_test
