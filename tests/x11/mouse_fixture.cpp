/*
 * Makes the mouse a MouseTest works on and shortens the calls to it. SetUp loads the runtime,
 * creates the DirectInput object and gets an unconfigured mouse from it. A test then goes through
 * Configure and Acquire, or Open for both, before it reads states or events. TearDown releases the
 * mouse first and lifts the buttons afterwards, over the desktop's own connection.
 */
#include "mouse_fixture.h"

#include <ostream>

#include "dinput/runtime.h"
#include "window/mouse_device.h"

namespace x11_test {

void PrintTo(const Event& event, std::ostream* out) {
  *out << "{dwOfs " << event.offset << ", dwData " << event.data << "}";
}

void MouseTest::SetUp() {
  const dinput::Runtime runtime = dinput::LoadRuntime();
  ASSERT_TRUE(runtime.create);
  ASSERT_EQ(
      runtime.create(runtime.instance, dinput::DIRECTINPUT_VERSION, dinput::IID_IDirectInput8A,
                     reinterpret_cast<void**>(directInput.Out()), nullptr),
      dinput::DI_OK);
  ASSERT_EQ(directInput->CreateDevice(dinput::GUID_SysMouse, mouse.Out(), nullptr), dinput::DI_OK);
}

void MouseTest::TearDown() {
  mouse.Reset();
  directInput.Reset();
  // The server outlives the test: leave no button down for the next one.
  for (unsigned button : {1u, 2u, 3u, 8u, 9u}) desktop.Lift(button);
}

dinput::HRESULT MouseTest::Configure(dinput::DWORD flags, bool buffered) {
  dinput::HRESULT result = mouse->SetDataFormat(&velmo::MouseDataFormat());
  if (dinput::Failed(result)) return result;
  result = mouse->SetCooperativeLevel(desktop.FormHandle(), flags);
  if (dinput::Failed(result) || !buffered) return result;
  return mouse->SetProperty(dinput::DIPROP_BUFFERSIZE, &velmo::MouseBufferSize().diph);
}

void MouseTest::Open(dinput::DWORD flags, bool buffered) {
  ASSERT_EQ(Configure(flags, buffered), dinput::DI_OK);
  ASSERT_EQ(mouse->Acquire(), dinput::DI_OK);
}

dinput::HRESULT MouseTest::ReadState(dinput::DIMOUSESTATE2& state) {
  state = {};
  return mouse->GetDeviceState(sizeof state, &state);
}

dinput::HRESULT MouseTest::ReadEvents(std::vector<dinput::DIDEVICEOBJECTDATA>& events,
                                      dinput::DWORD count) {
  events.assign(count, {});
  // `count` goes in as the room available and comes back as the number of events delivered: with
  // room for 16 and 3 delivered, the vector shrinks to 3. After a failure it is emptied.
  const dinput::HRESULT result =
      mouse->GetDeviceData(sizeof(dinput::DIDEVICEOBJECTDATA), events.data(), &count, 0);
  events.resize(dinput::Failed(result) ? 0 : count);
  return result;
}

std::vector<Event> MouseTest::ReadEventsOk() {
  std::vector<dinput::DIDEVICEOBJECTDATA> events;
  EXPECT_EQ(ReadEvents(events), dinput::DI_OK);
  std::vector<Event> read;
  // dwData is unsigned, so the cast brings back the sign: 0xFFFFFF88 becomes -120.
  for (const auto& event : events)
    read.push_back({event.dwOfs, static_cast<dinput::LONG>(event.dwData)});
  return read;
}

}  // namespace x11_test
