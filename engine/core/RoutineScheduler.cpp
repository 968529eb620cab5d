/*
 * Runs routines from a table of slots. Start fills a slot and resumes the routine, which runs
 * until an awaiter calls Suspend; that records the wait in the slot and queues a slot and serial
 * pair in one of three lists. The phase passes walk these lists and resume what is ready. SetFrame
 * and SetFixedStep must advance the counters between passes, because most waits compare them with
 * the values stored at suspension.
 */
#include "engine/core/RoutineScheduler.h"

#include <cassert>

#include "engine/core/Clock.h"

namespace Engine {

namespace {
// Frame times are floats summed into a double clock: 5 x 0.02f falls a hair short of 0.1f.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock_) : clock(clock_) {
  entries.resize(1);  // Slot 0 is never used.
  Reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
  for (uint32_t slot = 1; slot < entries.size(); ++slot) {
    // A coroutine may be destroyed only while suspended, so a slot in the middle of a resume is
    // left alone.
    if (entries[slot].alive && !entries[slot].runningNow) entries[slot].root.destroy();
  }
}

void RoutineScheduler::Reserve(size_t routines) {
  // One more than asked for, to make room for the unused slot 0.
  entries.reserve(routines + 1);
  freeSlots.reserve(routines);
  frameWaits.reserve(routines);
  endOfFrameWaits.reserve(routines);
  fixedStepWaits.reserve(routines);
  scratch.reserve(routines);
}

double RoutineScheduler::GameTime() const { return clock.GameTime(); }
double RoutineScheduler::RealTime() const { return clock.UnscaledTime(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.IsValid()) return {};
  uint32_t slot;
  if (freeSlots.empty()) {
    entries.emplace_back();
    slot = static_cast<uint32_t>(entries.size() - 1);
  } else {
    slot = freeSlots.back();
    freeSlots.pop_back();
  }
  Routine::Handle root = routine.Release();
  // Must be set before the first resume, because the first wait reads both from the promise.
  root.promise().scheduler = this;
  root.promise().slot = slot;
  Entry& entry = entries[slot];
  entry.root = root;
  entry.resumePoint = root;
  entry.owner = owner;
  entry.alive = true;
  entry.stopRequested = false;
  ++running;
  // Made before Resume: a routine that ends at once releases its slot and changes the generation,
  // and the returned handle must then read as not running.
  const RoutineHandle handle(this, slot, entry.generation);
  Resume(slot);
  return handle;
}

// Runs one step of a slot. When an inline child ends after a wait, HandOff replaces the resume
// point and the loop continues with the parent from here, so the stack does not grow with each
// hand-off.
void RoutineScheduler::Resume(uint32_t slot) {
  entries[slot].runningNow = true;
  // Resuming may start routines and grow the table: the entry is looked up again after each one.
  do {
    entries[slot].handedOff = false;
    entries[slot].resumePoint.resume();
  } while (entries[slot].handedOff && !entries[slot].stopRequested);
  Entry& after = entries[slot];
  after.runningNow = false;
  // Tests the root, not the resume point: the end of a nested child is not the end of the started
  // routine.
  if (after.root.done() || after.stopRequested) Release(slot);
}

void RoutineScheduler::Release(uint32_t slot) {
  Entry& entry = entries[slot];
  if (!entry.alive) return;
  Coro::coroutine_handle<> root = entry.root;
  entry.alive = false;
  entry.root = {};
  entry.resumePoint = {};
  entry.owner = nullptr;
  entry.predicate = nullptr;
  entry.awaited = {};
  entry.waitSerial = 0;
  // Skips 0 on wrap-around, since that is the generation of a default handle. The change also
  // makes old handles to this slot stale: a handle of generation 1 no longer matches once the
  // entry holds 2.
  if (++entry.generation == 0) entry.generation = 1;
  freeSlots.push_back(slot);
  --running;
  // Destroying the frame runs destructors of its locals, which may stop other routines.
  root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.scheduler != this || !IsRunning(handle.slot, handle.generation)) return;
  Entry& entry = entries[handle.slot];
  // The frame is still executing and cannot be destroyed yet; Resume releases it once control
  // returns.
  if (entry.runningNow) {
    entry.stopRequested = true;
    return;
  }
  Release(handle.slot);
}

void RoutineScheduler::HandOff(uint32_t slot, Coro::coroutine_handle<> next) {
  assert(slot > 0 && slot < entries.size() && entries[slot].runningNow && "hand-off outside a resume");
  entries[slot].resumePoint = next;
  entries[slot].handedOff = true;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  if (running == 0) return;
  // Releasing a routine may run code that changes the table, so the size and the entry are read
  // afresh for each slot.
  for (uint32_t slot = 1; slot < entries.size(); ++slot) {
    Entry& entry = entries[slot];
    if (!entry.alive || entry.owner != owner) continue;
    if (entry.runningNow) {
      entry.stopRequested = true;
    } else {
      Release(slot);
    }
  }
}

bool RoutineScheduler::IsRunning(uint32_t slot, uint32_t generation) const {
  if (slot == 0 || slot >= entries.size()) return false;
  const Entry& entry = entries[slot];
  return entry.alive && entry.generation == generation && !entry.stopRequested;
}

void RoutineScheduler::Suspend(uint32_t slot, Coro::coroutine_handle<> resumePoint, WaitKind kind, double wakeTime,
                               const std::function<bool()>* predicate, RoutineHandle awaited) {
  assert(slot > 0 && slot < entries.size() && entries[slot].alive && "routine suspended outside the scheduler");
  Entry& entry = entries[slot];
  entry.resumePoint = resumePoint;
  entry.kind = kind;
  entry.wakeTime = wakeTime;
  entry.suspendedFrame = currentFrame;
  entry.suspendedFixedStep = currentFixedStep;
  entry.predicate = predicate;
  entry.awaited = awaited;
  // A new serial for each suspension lets ResumeList recognise queue items left from an earlier
  // wait of this slot.
  entry.waitSerial = nextWaitSerial++;
  const Waiting item{slot, entry.waitSerial};
  switch (kind) {
    case WaitKind::EndOfFrame:
      endOfFrameWaits.push_back(item);
      break;
    case WaitKind::FixedStep:
      fixedStepWaits.push_back(item);
      break;
    default:
      frameWaits.push_back(item);
      break;
  }
}

// The frame comparison comes first, so a predicate is not called in the frame in which its routine
// suspended. A missing or empty predicate counts as ready.
bool RoutineScheduler::IsReady(const Entry& entry) const {
  switch (entry.kind) {
    case WaitKind::NextFrame:
      return entry.suspendedFrame < currentFrame;
    case WaitKind::Seconds:
      return entry.suspendedFrame < currentFrame && clock.GameTime() + kTimeTolerance >= entry.wakeTime;
    case WaitKind::SecondsRealtime:
      return entry.suspendedFrame < currentFrame && clock.UnscaledTime() + kTimeTolerance >= entry.wakeTime;
    case WaitKind::Until:
      return entry.suspendedFrame < currentFrame && (!entry.predicate || !*entry.predicate || (*entry.predicate)());
    case WaitKind::While:
      return entry.suspendedFrame < currentFrame && (!entry.predicate || !*entry.predicate || !(*entry.predicate)());
    case WaitKind::OtherRoutine:
      // No frame comparison: if the awaited routine ends earlier in a pass, a waiter further down
      // the list resumes in that same pass.
      return !entry.awaited.IsRunning();
    case WaitKind::EndOfFrame:
      return true;
    case WaitKind::FixedStep:
      return entry.suspendedFixedStep < currentFixedStep;
  }
  return true;
}

// Resumes the waits queued before the pass began. The three phases share scratch, so a resumed
// routine must not start another pass.
void RoutineScheduler::ResumeList(std::vector<Waiting>& list, bool checkReady) {
  if (list.empty()) return;
  // Routines suspending during this pass land in the (now empty) list, for the next pass.
  scratch.swap(list);
  for (size_t i = 0; i < scratch.size(); ++i) {
    const Waiting item = scratch[i];
    Entry& entry = entries[item.slot];
    if (!entry.alive || entry.waitSerial != item.serial) continue;  // Stopped, or waits anew.
    if (checkReady && !IsReady(entry)) {
      list.push_back(item);
      continue;
    }
    // Cleared before resuming, because the awaiter that holds the predicate is gone once the
    // routine moves on.
    entry.predicate = nullptr;
    entry.waitSerial = 0;
    Resume(item.slot);
  }
  scratch.clear();  // Keeps its capacity for the next pass.
}

void RoutineScheduler::ResumeFrameWaits() { ResumeList(frameWaits, true); }
// Needs no readiness check: the swap in ResumeList already keeps waits added during the pass for
// the next one.
void RoutineScheduler::ResumeEndOfFrameWaits() { ResumeList(endOfFrameWaits, false); }
void RoutineScheduler::ResumeFixedStepWaits() { ResumeList(fixedStepWaits, true); }

bool RoutineHandle::IsRunning() const { return scheduler && scheduler->IsRunning(slot, generation); }

}  // namespace Engine
