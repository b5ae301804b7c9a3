// A scriptable DirectInput 8: every call is recorded with its arguments, any call can be told
// what to answer, and reference counts are kept so that a release too many or a reference left
// held is caught.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "dinput/dinput8.h"

namespace fake {

enum class Call {
  DirectInput8Create,
  CreateDevice,
  SetDataFormat,
  SetCooperativeLevel,
  SetProperty,
  Acquire,
  Unacquire,
  GetDeviceState,
  GetDeviceData,
  ReleaseDirectInput,
  ReleaseDevice,
};

struct CallRecord {
  Call call;
  // What was passed, for the calls that take it.
  dinput::DWORD version = 0;
  dinput::GUID guid{};
  dinput::WindowHandle window = nullptr;
  dinput::DWORD flags = 0;
  dinput::DWORD size = 0;
  dinput::DWORD count = 0;
  std::uintptr_t property = 0;
  dinput::DIPROPDWORD propertyValue{};
  dinput::DIDATAFORMAT format{};
  std::vector<dinput::DIOBJECTDATAFORMAT> formatObjects;
  std::vector<dinput::GUID> formatObjectGuids;  // zero GUID where the object names none
};

class DirectInputWorld {
 public:
  DirectInputWorld();
  ~DirectInputWorld();
  DirectInputWorld(const DirectInputWorld&) = delete;
  DirectInputWorld& operator=(const DirectInputWorld&) = delete;

  // Where the program under test finds this world's DirectInput8Create.
  dinput::Runtime Runtime() const;

  // Answers for the next calls of a kind, in order; once used up, the call answers DI_OK
  // (or the answer given to AnswerAlways).
  void Answer(Call call, dinput::HRESULT result);
  void AnswerAlways(Call call, dinput::HRESULT result);

  // What the next reads deliver.
  void QueueState(const dinput::DIMOUSESTATE2& state);
  void QueueEvents(std::vector<dinput::DIDEVICEOBJECTDATA> events);

  const std::vector<CallRecord>& Calls() const { return calls_; }
  std::vector<Call> CallKinds() const;
  int CountOf(Call call) const;
  void ClearCalls() { calls_.clear(); }

  // References handed out and not yet released, and releases past zero, over every object.
  int HeldReferences() const;
  int ExtraReleases() const;
  int ObjectsCreated() const;

  // Used by the fake objects.
  dinput::HRESULT Take(Call call);
  CallRecord& Record(Call call);
  struct Object {
    virtual ~Object() = default;
    int references = 1;
    int extraReleases = 0;
    // Objects outlive their last release, so that one more release is counted instead of
    // touching freed memory.
    dinput::ULONG Drop();
  };
  template <class Made>
  Made* Adopt(std::unique_ptr<Made> object) {
    Made* made = object.get();
    objects_.push_back(std::move(object));
    return made;
  }
  dinput::DIMOUSESTATE2 NextState();
  std::vector<dinput::DIDEVICEOBJECTDATA> NextEvents();

 private:
  std::map<Call, std::deque<dinput::HRESULT>> answers_;
  std::map<Call, dinput::HRESULT> always_;
  std::vector<CallRecord> calls_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::deque<dinput::DIMOUSESTATE2> states_;
  std::deque<std::vector<dinput::DIDEVICEOBJECTDATA>> events_;
};

}  // namespace fake
