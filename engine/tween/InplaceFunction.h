#pragma once
// A callable stored in place, with no heap allocation: a lambda, function object or function
// pointer whose size fits Capacity bytes. Anything larger fails to compile (static_assert), so a
// hot path that keeps these never allocates behind the caller's back.
// - Move-only; moving leaves the source empty.
// - Calling an empty one is a programmer error (asserts).
#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename Signature, size_t Capacity = 48>
class InplaceFunction;

template <typename Result, typename... Args, size_t Capacity>
class InplaceFunction<Result(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}

  template <typename Callable>
  requires(!std::is_same_v<std::decay_t<Callable>, InplaceFunction> &&
           std::is_invocable_r_v<Result, std::decay_t<Callable>&, Args...>)
      InplaceFunction(Callable&& callable) {  // NOLINT: implicit by design, like std::function
    using Stored = std::decay_t<Callable>;
    static_assert(sizeof(Stored) <= Capacity, "callable too large for InplaceFunction: capture less");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "callable over-aligned for InplaceFunction");
    static_assert(std::is_nothrow_move_constructible_v<Stored>, "callable must be nothrow movable");
    new (storage) Stored(std::forward<Callable>(callable));
    invoke = [](void* target, Args... args) -> Result {
      return (*static_cast<Stored*>(target))(std::forward<Args>(args)...);
    };
    manage = [](void* target, void* moveInto) {
      auto* stored = static_cast<Stored*>(target);
      if (moveInto) new (moveInto) Stored(std::move(*stored));
      stored->~Stored();
    };
  }

  InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return invoke != nullptr; }

  Result operator()(Args... args) const {
    assert(invoke && "called an empty InplaceFunction");
    return invoke(storage, std::forward<Args>(args)...);
  }

  void Reset() {
    if (manage) manage(storage, nullptr);
    invoke = nullptr;
    manage = nullptr;
  }

 private:
  void TakeFrom(InplaceFunction& other) {
    if (!other.invoke) return;
    other.manage(other.storage, storage);
    invoke = std::exchange(other.invoke, nullptr);
    manage = std::exchange(other.manage, nullptr);
  }

  alignas(std::max_align_t) mutable unsigned char storage[Capacity];
  Result (*invoke)(void*, Args...) = nullptr;
  void (*manage)(void* target, void* moveInto) = nullptr;  ///< Moves (when moveInto) and destroys.
};

}  // namespace Engine
