#pragma once
// Time-sliced routines as C++20 coroutines.
// - A function returning Routine is a routine; it runs when started on a component
//   (Component::StartRoutine) and then up to each co_await of a wait below.
// - A routine may co_await another Routine directly (it runs inline, nested) or a RoutineHandle
//   of a routine started separately (it waits until that one ends).
// - Frames come from a per-size free list, so starting routines in steady play does not touch
//   the heap.
// - No symmetric transfer (it needs wasm tail calls, which older phone browsers lack): a routine
//   awaited inline is resumed from the awaiter and, if it ends at once, the awaiting one carries
//   on without suspending; one that ends later hands its awaiting routine to the scheduler,
//   which resumes it next. The stack never grows by more than the nesting of inline awaits.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/CompatCoroutine.h"

namespace Engine {

class RoutineScheduler;

/// Identifies a started routine; stays safe to test after the routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(RoutineScheduler* scheduler_, uint32_t slot_, uint32_t generation_)
      : scheduler(scheduler_), slot(slot_), generation(generation_) {}
  RoutineScheduler* scheduler = nullptr;
  uint32_t slot = 0;
  uint32_t generation = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = Coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;
    Coro::coroutine_handle<> continuation;  ///< The routine that awaits this one inline, if any.
    bool resumedByAwaiter = false;          ///< Running inside its awaiter's await_suspend.

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    Coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size);
  };

  Routine() = default;
  explicit Routine(Handle handle_) : handle(handle_) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(handle); }
  Handle Release() { return std::exchange(handle, {}); }

  /// Awaiting a Routine runs it inline; the awaiting routine continues when it finishes.
  struct InlineAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    /// Runs the child up to its first wait; true (the parent suspends) unless it ended already.
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  InlineAwaiter operator co_await() && noexcept { return {handle}; }

 private:
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

/// What a suspended routine waits for.
enum class WaitKind : uint8_t {
  NextFrame,
  Seconds,          ///< Game time (scaled).
  SecondsRealtime,  ///< Unscaled time.
  Until,            ///< Predicate true, tested once per frame.
  While,            ///< Predicate false, tested once per frame.
  EndOfFrame,
  FixedStep,
  OtherRoutine,
};

namespace Detail {
struct WaitAwaiterBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace Detail

/// Resumes in the next frame, after Update.
struct NextFrame : Detail::WaitAwaiterBase {
  void await_suspend(Routine::Handle routine) const;
};

/// Resumes in the first frame at least this many seconds of game time later.
struct WaitForSeconds : Detail::WaitAwaiterBase {
  float seconds = 0.0f;
  explicit WaitForSeconds(float seconds_) : seconds(seconds_) {}
  void await_suspend(Routine::Handle routine) const;
};

/// Resumes in the first frame at least this many seconds of unscaled time later.
struct WaitForSecondsRealtime : Detail::WaitAwaiterBase {
  float seconds = 0.0f;
  explicit WaitForSecondsRealtime(float seconds_) : seconds(seconds_) {}
  void await_suspend(Routine::Handle routine) const;
};

/// Resumes in the first later frame in which the predicate holds.
struct WaitUntil : Detail::WaitAwaiterBase {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
  void await_suspend(Routine::Handle routine) const;
};

/// Resumes in the first later frame in which the predicate is false.
struct WaitWhile : Detail::WaitAwaiterBase {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
  void await_suspend(Routine::Handle routine) const;
};

/// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame : Detail::WaitAwaiterBase {
  void await_suspend(Routine::Handle routine) const;
};

/// Resumes after the physics of the next fixed step.
struct WaitForFixedStep : Detail::WaitAwaiterBase {
  void await_suspend(Routine::Handle routine) const;
};

/// Resumes in the first frame after the awaited routine has ended.
struct WaitForRoutine : Detail::WaitAwaiterBase {
  RoutineHandle other;
  explicit WaitForRoutine(RoutineHandle other_) : other(other_) {}
  bool await_ready() const noexcept { return !other.IsRunning(); }
  void await_suspend(Routine::Handle routine) const;
};

}  // namespace Engine
