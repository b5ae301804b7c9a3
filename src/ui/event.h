// Event handlers as the class library had them: a method bound to the object it belongs to,
// two pointers wide, so that a form wires its own member functions to its controls' events.
#pragma once

namespace ui {

template <class... Args>
class TEvent {
 public:
  TEvent() = default;

  template <auto Method, class Owner>
  static TEvent Of(Owner& owner) {
    return TEvent(&owner,
                  [](void* self, Args... args) { (static_cast<Owner*>(self)->*Method)(args...); });
  }

  explicit operator bool() const { return call_ != nullptr; }
  void operator()(Args... args) const { call_(owner_, args...); }

 private:
  using TCall = void (*)(void*, Args...);
  TEvent(void* owner, TCall call) : owner_(owner), call_(call) {}

  void* owner_ = nullptr;
  TCall call_ = nullptr;
};

using TNotifyEvent = TEvent<>;

namespace detail {
template <class Method>
struct TEventOf;
template <class Owner, class... Args>
struct TEventOf<void (Owner::*)(Args...)> {
  using Type = TEvent<Args...>;
};
}  // namespace detail

// Binds a member function to its object: OnClick = Bind<&TMyForm::OkButtonClick>(*this).
template <auto Method, class Owner>
auto Bind(Owner& owner) {
  using Event = typename detail::TEventOf<decltype(Method)>::Type;
  return Event::template Of<Method>(owner);
}

}  // namespace ui
