/** @file Events.h  Callbacks bound to an object: a code pointer plus the receiving object.
 *
 * Two callbacks compare equal when they call the same method of the same object, which is
 * what method chains need to remove a listener. A callback made from a lambda compares
 * equal only to its own copies. An unassigned callback is empty and skipped by Fire().
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace ql {

class TObject {
 public:
  virtual ~TObject() = default;
};

template <typename... Args>
class TEvent {
 public:
  TEvent() = default;
  TEvent(std::nullptr_t) {}  // NOLINT: lets "= nullptr" unassign

  /// A callback to a member function: TEvent<...>::Bind<&C::Method>(obj).
  template <auto Method, typename C>
  static TEvent Bind(C* obj) {
    TEvent e;
    e.obj_ = obj;
    e.thunk_ = &Thunk<Method, C>;
    return e;
  }

  /// A callback from any callable (tests, small glue); equal only to its copies.
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEvent> &&
                                                    std::is_invocable_v<F&, Args...>>>
  TEvent(F&& f)  // NOLINT: implicit on purpose, like assigning a handler
      : fn_(std::make_shared<std::function<void(Args...)>>(std::forward<F>(f))) {
    obj_ = fn_.get();
    thunk_ = &CallFn;
  }

  explicit operator bool() const { return thunk_ != nullptr; }

  void operator()(Args... args) const {
    if (thunk_) thunk_(obj_, std::forward<Args>(args)...);
  }

  friend bool operator==(const TEvent& a, const TEvent& b) {
    return a.obj_ == b.obj_ && a.thunk_ == b.thunk_;
  }

  const void* Data() const { return obj_; }

 private:
  using ThunkFn = void (*)(void*, Args...);
  template <auto Method, typename C>
  static void Thunk(void* obj, Args... args) {
    (static_cast<C*>(obj)->*Method)(std::forward<Args>(args)...);
  }
  static void CallFn(void* obj, Args... args) {
    (*static_cast<std::function<void(Args...)>*>(obj))(std::forward<Args>(args)...);
  }

  void* obj_ = nullptr;
  ThunkFn thunk_ = nullptr;
  std::shared_ptr<std::function<void(Args...)>> fn_;
};

/// Sender-only notification.
using TNotifyEvent = TEvent<TObject*>;

}  // namespace ql
