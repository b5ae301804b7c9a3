// An owning counted reference: holds at most one reference, releases it exactly once and is
// then empty, so releasing again is always safe.
#pragma once

namespace dinput {

// Who releases a reference at the latest: the end of the scope that holds it, or the program
// itself, before it ends. A reference of the program's own is a global, and one without a
// destructor needs no code at the program's start to have it run at the end: the Windows
// program runs none.
enum class Lifetime { Scope, Program };

template <class Interface, Lifetime kLifetime = Lifetime::Scope>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() requires(kLifetime == Lifetime::Program) = default;
  ~ComRef() { Reset(); }

  Interface* Get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // For a call that hands back a new reference: whatever was held is released first.
  Interface** Out() {
    Reset();
    return &object_;
  }

  void Reset() {
    // Emptied before the call, so a re-entrant release finds nothing left to release.
    if (Interface* held = object_) {
      object_ = nullptr;
      held->Release();
    }
  }

 private:
  Interface* object_ = nullptr;
};

}  // namespace dinput
