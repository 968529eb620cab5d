#pragma once
// Keeps every suspended routine of an application and resumes them in their frame phase.
// - Slots are generation-checked, like objects, so a RoutineHandle never dangles.
// - A routine stopped while it runs (it stops its own owner's routines) finishes its current
//   step and is destroyed when it next suspends; routines it started meanwhile survive.
// - Wait lists are swapped with a scratch list each pass: routines started or suspended during
//   a pass wait for the next one.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/CompatCoroutine.h"
#include "engine/core/Routine.h"

namespace Engine {

class Component;
class Clock;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts a routine owned by owner and runs it up to its first wait.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  bool IsRunning(uint32_t slot, uint32_t generation) const;
  size_t RunningCount() const { return running; }
  void Reserve(size_t routines);

  /// Frame phases, called by the application loop.
  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();
  void ResumeFixedStepWaits();
  void SetFrame(uint64_t frame) { currentFrame = frame; }
  void SetFixedStep(uint64_t step) { currentFixedStep = step; }

  /// Called by the awaiters: records what the routine in this slot now waits for.
  void Suspend(uint32_t slot, Coro::coroutine_handle<> resumePoint, WaitKind kind, double wakeTime = 0.0,
               const std::function<bool()>* predicate = nullptr, RoutineHandle awaited = {});
  /// Called when a routine awaited inline ends after a wait: the routine that awaited it is
  /// resumed next, in the same pass, once the ended one has returned control.
  void HandOff(uint32_t slot, Coro::coroutine_handle<> next);
  double GameTime() const;
  double RealTime() const;

 private:
  struct Entry {
    Coro::coroutine_handle<> root;
    Coro::coroutine_handle<> resumePoint;
    const Component* owner = nullptr;
    uint32_t generation = 1;
    WaitKind kind = WaitKind::NextFrame;
    bool alive = false;
    bool runningNow = false;
    bool stopRequested = false;
    bool handedOff = false;  ///< resumePoint was handed over by an ended inline routine: resume it now.
    double wakeTime = 0.0;
    uint64_t suspendedFrame = 0;
    uint64_t suspendedFixedStep = 0;
    const std::function<bool()>* predicate = nullptr;  ///< Lives in the suspended awaiter.
    RoutineHandle awaited;
    uint32_t waitSerial = 0;  ///< Which suspension a wait-list item belongs to.
  };
  struct Waiting {
    uint32_t slot;
    uint32_t serial;
  };

  void Resume(uint32_t slot);
  void Release(uint32_t slot);
  bool IsReady(const Entry& entry) const;
  void ResumeList(std::vector<Waiting>& list, bool checkReady);

  const Clock& clock;
  std::vector<Entry> entries;
  std::vector<uint32_t> freeSlots;
  std::vector<Waiting> frameWaits;
  std::vector<Waiting> endOfFrameWaits;
  std::vector<Waiting> fixedStepWaits;
  std::vector<Waiting> scratch;
  uint32_t nextWaitSerial = 1;
  uint64_t currentFrame = 0;
  uint64_t currentFixedStep = 0;
  size_t running = 0;
};

}  // namespace Engine
