/*
 * Supplies the memory for routine frames and passes control between a routine, a routine it awaits
 * inline and the scheduler. An inline await copies the parent's scheduler and slot into the child,
 * so a wait at any nesting depth is recorded under the slot of the started routine. The wait types
 * all end in Suspend, which stores the handle to resume later.
 */
#include "engine/core/Routine.h"

#include <array>
#include <exception>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {

namespace {

// Routine frames by size class (multiples of 64 bytes up to 4 KiB); freed frames are kept for reuse.
constexpr std::size_t kGranule = 64;
// Classes 0 to 63 have a list. A frame of 4032 bytes is class 63 and is pooled; 4033 bytes gives
// class 64 and goes straight to the heap.
constexpr std::size_t kClasses = 64;

struct FreeFrame {
  FreeFrame* next;
};

std::array<FreeFrame*, kClasses>& FreeLists() {
  static std::array<FreeFrame*, kClasses> lists{};
  return lists;
}

std::size_t SizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= kClasses) return ::operator new(size);
  FreeFrame*& head = FreeLists()[sizeClass];
  if (head) {
    FreeFrame* frame = head;
    head = frame->next;
    return frame;
  }
  // Allocates the full class size, not the requested one, so that a later frame of the same class
  // fits: 65 and 128 bytes both get 128.
  return ::operator new(sizeClass* kGranule);
}

void Routine::promise_type::operator delete(void* pointer, std::size_t size) {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= kClasses) {
    ::operator delete(pointer);
    return;
  }
  auto* frame = static_cast<FreeFrame*>(pointer);
  // The link is written into the freed block itself, so the lists need no memory of their own.
  frame->next = FreeLists()[sizeClass];
  FreeLists()[sizeClass] = frame;
}

// Rethrows to find the type of the exception. After logging, the routine goes on to its final
// suspend, so a routine awaiting it continues as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Error("Routine ended by an exception: {0}", error.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown exception");
  }
}

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  // Ended inside its awaiter: the awaiter sees done() and its routine carries on from there.
  if (!promise.continuation || promise.resumedByAwaiter) return;
  // Ended after a wait: the scheduler resumes the awaiting routine as soon as this returns.
  promise.scheduler->HandOff(promise.slot, promise.continuation);
}

bool Routine::InlineAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& promise = child.promise();
  promise.scheduler = parent.promise().scheduler;
  promise.slot = parent.promise().slot;
  promise.continuation = parent;
  // Set before resume() because the child may end inside that call, and cleared afterwards so that
  // a later end goes through HandOff.
  promise.resumedByAwaiter = true;
  child.resume();
  promise.resumedByAwaiter = false;
  return !child.done();
}

namespace {
RoutineScheduler& SchedulerOf(Routine::Handle routine) {
  RoutineScheduler* scheduler = routine.promise().scheduler;
  if (!scheduler) {
    Log::Error("A routine waited without being started on a component");
    std::terminate();
  }
  return *scheduler;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle routine) const {
  SchedulerOf(routine).Suspend(routine.promise().slot, routine, WaitKind::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
  RoutineScheduler& scheduler = SchedulerOf(routine);
  // The wake time is absolute: 1.5 seconds requested at game time 10 gives 11.5.
  scheduler.Suspend(routine.promise().slot, routine, WaitKind::Seconds, scheduler.GameTime() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
  RoutineScheduler& scheduler = SchedulerOf(routine);
  scheduler.Suspend(routine.promise().slot, routine, WaitKind::SecondsRealtime, scheduler.RealTime() + seconds);
}

void WaitUntil::await_suspend(Routine::Handle routine) const {
  // Passes a pointer, not a copy: the predicate sits in the awaiter, which lives in the routine's
  // frame as long as the routine is suspended here.
  SchedulerOf(routine).Suspend(routine.promise().slot, routine, WaitKind::Until, 0.0, &predicate);
}

void WaitWhile::await_suspend(Routine::Handle routine) const {
  SchedulerOf(routine).Suspend(routine.promise().slot, routine, WaitKind::While, 0.0, &predicate);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle routine) const {
  SchedulerOf(routine).Suspend(routine.promise().slot, routine, WaitKind::EndOfFrame);
}

void WaitForFixedStep::await_suspend(Routine::Handle routine) const {
  SchedulerOf(routine).Suspend(routine.promise().slot, routine, WaitKind::FixedStep);
}

void WaitForRoutine::await_suspend(Routine::Handle routine) const {
  SchedulerOf(routine).Suspend(routine.promise().slot, routine, WaitKind::OtherRoutine, 0.0, nullptr, other);
}

}  // namespace Engine
