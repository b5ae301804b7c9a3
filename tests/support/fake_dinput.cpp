/*
 * Plays DirectInput for the tests, from the creating function down to the device.
 * FakeDirectInput8Create finds the living world through a pointer shared by this file and hands
 * out a DirectInput, whose CreateDevice hands out a Device; the world owns both. Apart from
 * QueryInterface and the reference counting, a fake call first records itself and its arguments
 * and then takes its scripted answer, and only a success delivers an object, a state or events.
 * The world must exist before the creating function is called and must outlive every use of the
 * objects.
 */
#include "fake_dinput.h"

#include <algorithm>
#include <cstring>

namespace fake {

// The count stops at zero instead of going negative. HeldReferences adds up the counts of all
// objects, so one object released too often cannot hide another that is still held.
dinput::ULONG DirectInputWorld::Object::Drop() {
  if (references == 0) {
    ++extraReleases;
    return 0;
  }
  return static_cast<dinput::ULONG>(--references);
}

namespace {

// The creating function is a plain function pointer with no room for a context, so it finds its
// world here. That allows one living world at a time: a second would take the first one's place,
// and the end of either clears the pointer.
DirectInputWorld* current = nullptr;

// The Object base holds the count and has the virtual destructor through which the world deletes
// the device. Release only lowers the count.
class Device final : public dinput::IDirectInputDevice8A, public DirectInputWorld::Object {
 public:
  explicit Device(DirectInputWorld& world) : world_(world) {}

  dinput::HRESULT DI_STDCALL QueryInterface(const dinput::GUID&, void** out) override {
    *out = nullptr;
    return dinput::E_NOTIMPL;
  }
  dinput::ULONG DI_STDCALL AddRef() override { return static_cast<dinput::ULONG>(++references); }
  dinput::ULONG DI_STDCALL Release() override {
    world_.Record(Call::ReleaseDevice);
    return Drop();
  }
  dinput::HRESULT DI_STDCALL SetProperty(const dinput::GUID* property,
                                         const dinput::DIPROPHEADER* header) override {
    CallRecord& record = world_.Record(Call::SetProperty);
    // DirectInput's predefined properties are small numbers cast to pointers, not addresses of
    // GUIDs, so the pointer's value is kept and must not be followed.
    record.property = reinterpret_cast<std::uintptr_t>(property);
    // Copies no more than the caller says it has and no more than the record can hold; a shorter
    // property leaves the rest zero.
    std::memcpy(&record.propertyValue, header,
                std::min<std::size_t>(header->dwSize, sizeof record.propertyValue));
    return world_.Take(Call::SetProperty);
  }
  dinput::HRESULT DI_STDCALL Acquire() override {
    world_.Record(Call::Acquire);
    return world_.Take(Call::Acquire);
  }
  dinput::HRESULT DI_STDCALL Unacquire() override {
    world_.Record(Call::Unacquire);
    return world_.Take(Call::Unacquire);
  }
  dinput::HRESULT DI_STDCALL GetDeviceState(dinput::DWORD size, void* state) override {
    world_.Record(Call::GetDeviceState).size = size;
    const dinput::HRESULT result = world_.Take(Call::GetDeviceState);
    // A failed read leaves the caller's buffer alone and uses up no queued state, so the next read
    // that succeeds still gets it.
    if (!dinput::Failed(result)) {
      const dinput::DIMOUSESTATE2 next = world_.NextState();
      std::memcpy(state, &next, std::min<std::size_t>(size, sizeof next));
    }
    return result;
  }
  dinput::HRESULT DI_STDCALL GetDeviceData(dinput::DWORD objectDataSize,
                                           dinput::DIDEVICEOBJECTDATA* data, dinput::DWORD* inOut,
                                           dinput::DWORD flags) override {
    CallRecord& record = world_.Record(Call::GetDeviceData);
    record.size = objectDataSize;
    // The room the caller offers must be noted now, because a successful read overwrites it with
    // the number delivered.
    record.count = *inOut;
    record.flags = flags;
    const dinput::HRESULT result = world_.Take(Call::GetDeviceData);
    if (dinput::Failed(result)) return result;
    // One successful read takes one whole batch. With 5 events queued and room for 3, the caller
    // gets 3 and the other 2 are gone.
    const std::vector<dinput::DIDEVICEOBJECTDATA> events = world_.NextEvents();
    const std::size_t delivered = std::min<std::size_t>(events.size(), *inOut);
    std::copy_n(events.begin(), delivered, data);
    *inOut = static_cast<dinput::DWORD>(delivered);
    return result;
  }
  dinput::HRESULT DI_STDCALL SetDataFormat(const dinput::DIDATAFORMAT* format) override {
    CallRecord& record = world_.Record(Call::SetDataFormat);
    record.format = *format;
    // The copied format still points to the caller's array, and its entries point to the caller's
    // GUIDs. Both are copied here so that a test can read them after the caller's data is gone.
    for (dinput::DWORD i = 0; i < format->dwNumObjs; ++i) {
      const dinput::DIOBJECTDATAFORMAT& object = format->rgodf[i];
      record.formatObjects.push_back(object);
      record.formatObjectGuids.push_back(object.pguid ? *object.pguid : dinput::GUID{});
    }
    return world_.Take(Call::SetDataFormat);
  }
  dinput::HRESULT DI_STDCALL SetCooperativeLevel(dinput::WindowHandle window,
                                                 dinput::DWORD flags) override {
    CallRecord& record = world_.Record(Call::SetCooperativeLevel);
    record.window = window;
    record.flags = flags;
    return world_.Take(Call::SetCooperativeLevel);
  }

 private:
  DirectInputWorld& world_;
};

class DirectInput final : public dinput::IDirectInput8A, public DirectInputWorld::Object {
 public:
  explicit DirectInput(DirectInputWorld& world) : world_(world) {}

  dinput::HRESULT DI_STDCALL QueryInterface(const dinput::GUID&, void** out) override {
    *out = nullptr;
    return dinput::E_NOTIMPL;
  }
  dinput::ULONG DI_STDCALL AddRef() override { return static_cast<dinput::ULONG>(++references); }
  dinput::ULONG DI_STDCALL Release() override {
    world_.Record(Call::ReleaseDirectInput);
    return Drop();
  }
  dinput::HRESULT DI_STDCALL CreateDevice(const dinput::GUID& device,
                                          dinput::IDirectInputDevice8A** out,
                                          dinput::IUnknown*) override {
    world_.Record(Call::CreateDevice).guid = device;
    const dinput::HRESULT result = world_.Take(Call::CreateDevice);
    *out = nullptr;
    // A new object starts with one reference, which is the caller's. On failure the caller gets
    // null and no object is made.
    if (!dinput::Failed(result)) *out = world_.Adopt(std::make_unique<Device>(world_));
    return result;
  }

 private:
  DirectInputWorld& world_;
};

// Does for the DirectInput object what CreateDevice does for a device, with the world taken from
// the shared pointer.
dinput::HRESULT DI_STDCALL FakeDirectInput8Create(dinput::InstanceHandle, dinput::DWORD version,
                                                  const dinput::GUID& iid, void** out,
                                                  dinput::IUnknown*) {
  CallRecord& record = current->Record(Call::DirectInput8Create);
  record.version = version;
  record.guid = iid;
  const dinput::HRESULT result = current->Take(Call::DirectInput8Create);
  *out = nullptr;
  if (!dinput::Failed(result)) *out = current->Adopt(std::make_unique<DirectInput>(*current));
  return result;
}

}  // namespace

DirectInputWorld::DirectInputWorld() {
  current = this;
}
DirectInputWorld::~DirectInputWorld() {
  current = nullptr;
}

dinput::Runtime DirectInputWorld::Runtime() const {
  return {&FakeDirectInput8Create, nullptr};
}

// Answers add up in a queue for their kind of call and do not disturb those of other kinds.
void DirectInputWorld::Answer(Call call, dinput::HRESULT result) {
  answers_[call].push_back(result);
}

void DirectInputWorld::AnswerAlways(Call call, dinput::HRESULT result) {
  always_[call] = result;
}

void DirectInputWorld::QueueState(const dinput::DIMOUSESTATE2& state) {
  states_.push_back(state);
}

void DirectInputWorld::QueueEvents(std::vector<dinput::DIDEVICEOBJECTDATA> events) {
  events_.push_back(std::move(events));
}

std::vector<Call> DirectInputWorld::CallKinds() const {
  std::vector<Call> kinds;
  for (const CallRecord& record : calls_) kinds.push_back(record.call);
  return kinds;
}

int DirectInputWorld::CountOf(Call call) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [call](const CallRecord& r) { return r.call == call; }));
}

// Objects stay in the list after their last release and then add zero, so the sum is right at any
// moment.
int DirectInputWorld::HeldReferences() const {
  int held = 0;
  for (const auto& object : objects_) held += object->references;
  return held;
}

int DirectInputWorld::ExtraReleases() const {
  int extra = 0;
  for (const auto& object : objects_) extra += object->extraReleases;
  return extra;
}

int DirectInputWorld::ObjectsCreated() const {
  return static_cast<int>(objects_.size());
}

// Looks in the queue first, then at the standing answer, then falls back to DI_OK. It uses up an
// answer, so a fake call must take exactly once. A used-up queue stays in the map, hence the test
// for empty.
dinput::HRESULT DirectInputWorld::Take(Call call) {
  auto queued = answers_.find(call);
  if (queued != answers_.end() && !queued->second.empty()) {
    const dinput::HRESULT result = queued->second.front();
    queued->second.pop_front();
    return result;
  }
  auto always = always_.find(call);
  return always != always_.end() ? always->second : dinput::DI_OK;
}

// The reference points into a vector, so it is good only until the next Record or ClearCalls. Fill
// in the arguments at once.
CallRecord& DirectInputWorld::Record(Call call) {
  calls_.emplace_back();
  calls_.back().call = call;
  return calls_.back();
}

// With nothing queued, the read delivers a state of all zeros: no movement and no button down.
dinput::DIMOUSESTATE2 DirectInputWorld::NextState() {
  dinput::DIMOUSESTATE2 state{};
  if (!states_.empty()) {
    state = states_.front();
    states_.pop_front();
  }
  return state;
}

// With nothing queued, the read succeeds with zero events. To script an empty read between two
// full ones, queue an empty batch.
std::vector<dinput::DIDEVICEOBJECTDATA> DirectInputWorld::NextEvents() {
  if (events_.empty()) return {};
  std::vector<dinput::DIDEVICEOBJECTDATA> events = std::move(events_.front());
  events_.pop_front();
  return events;
}

}  // namespace fake
