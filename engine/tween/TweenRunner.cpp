/*
 * Runs a scene's tweens and sequences from pooled records that handles name by index and
 * generation. Creating one takes a slot from a free list and appends it to an active list;
 * OnUpdate then advances the standalone tweens first and the sequences after them, each sequence
 * driving its own members. Ending a record only marks it killed and bumps its generation, so
 * handles go stale at once while the record and the lists stay in place for loops still running.
 * Sweep, at the end of OnUpdate, is the one step that returns slots to the free lists.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenApply.h"

namespace Engine {

using TweenDetail::SlotState;
using TweenDetail::TweenKind;

namespace {

// Live runners by index and generation, so a handle that outlives its scene resolves to nothing.
struct RunnerEntry {
  // Null marks an entry that the next runner may take over.
  TweenRunner* runner = nullptr;
  uint32_t generation = 0;
};

// Entries are reused but not erased, so a registryIndex stays valid for the runner's whole life
// even when the vector grows.
std::vector<RunnerEntry>& Runners() {
  static std::vector<RunnerEntry> runners;
  return runners;
}

// Wraps from UINT32_MAX to 1, skipping 0, because generation 0 names nothing in a handle and marks
// an interval in a sequence entry.
uint32_t NextGeneration(uint32_t generation) { return generation == UINT32_MAX ? 1 : generation + 1; }

// A target asked to be destroyed goes at the end of the frame; its tweens stop now.
Object* LiveTarget(const TweenDetail::TweenSlot& tween) {
  Object* target = tween.target.Get();
  return (target && !target->IsDestroyRequested()) ? target : nullptr;
}

}  // namespace

TweenRunner::TweenRunner(Scene& scene) : clock(scene.App().GetClock()) {
  auto& runners = Runners();
  auto free = std::find_if(runners.begin(), runners.end(), [](const RunnerEntry& e) { return e.runner == nullptr; });
  if (free == runners.end()) free = runners.insert(runners.end(), RunnerEntry{});
  free->runner = this;
  // Bumped on each takeover, so handles made by the entry's former runner no longer match. A
  // brand-new entry goes from 0 to 1.
  free->generation = NextGeneration(free->generation);
  registryIndex = static_cast<uint32_t>(free - runners.begin());
  registryGeneration = free->generation;
  SetCapacity(DefaultTweenCapacity, DefaultSequenceCapacity);
}

// The generation is left in place for the next owner to count on from; until then Resolve finds
// the entry but returns its null pointer.
TweenRunner::~TweenRunner() { Runners()[registryIndex].runner = nullptr; }

TweenRunner* TweenRunner::Resolve(uint32_t index, uint32_t generation) {
  const auto& runners = Runners();
  if (index >= runners.size() || runners[index].generation != generation) return nullptr;
  return runners[index].runner;
}

// Tweens grow by whole chunks: asking for 5000 gives five chunks of 1024, or 5120 records.
// Sequences grow one at a time to the exact number.
void TweenRunner::SetCapacity(int32_t tweens, int32_t sequenceCount) {
  while (TweenCapacity() < tweens) AddChunk();
  while (SequenceCapacity() < sequenceCount) {
    // Both lists get room for every sequence before the record exists, so later pushes in Sequence
    // and Sweep need no allocation.
    freeSequences.reserve(sequences.size() + 1);
    activeSequences.reserve(sequences.size() + 1);
    sequences.emplace_back();
    // Inserted at the bottom of the stack, so lower indices are handed out first: three new
    // records give {2, 1, 0}, and back() is 0.
    freeSequences.insert(freeSequences.begin(), static_cast<uint32_t>(sequences.size() - 1));
  }
}

int32_t TweenRunner::TweenCapacity() const { return static_cast<int32_t>(chunks.size() * ChunkSize); }

void TweenRunner::AddChunk() {
  const auto first = static_cast<uint32_t>(chunks.size() * ChunkSize);
  // Growing the vector moves only the chunk pointers, never the records. A TweenSlot reference
  // held across a completion therefore survives new tweens that add a chunk.
  chunks.push_back(std::make_unique<TweenSlot[]>(ChunkSize));
  const size_t total = chunks.size() * ChunkSize;
  freeTweens.reserve(total);
  activeTweens.reserve(total);
  // The free list is a stack: the new, higher slots go underneath, and the lowest of them on
  // top, so slots are handed out in index order.
  std::vector<uint32_t> added(ChunkSize);
  // For the second chunk, first is 1024, so added runs from 2047 down to 1024.
  for (uint32_t i = 0; i < ChunkSize; ++i) added[i] = first + ChunkSize - 1 - i;
  freeTweens.insert(freeTweens.begin(), added.begin(), added.end());
}

TweenRunner::TweenSlot* TweenRunner::Live(TweenHandle handle) const {
  // The bounds check has to pass before SlotAt, which does none itself. A handle from another
  // runner or of a sequence is turned away here too.
  if (handle.sequence || handle.generation == 0 || handle.runner != registryIndex ||
      handle.runnerGeneration != registryGeneration || handle.slot >= static_cast<uint32_t>(TweenCapacity())) {
    return nullptr;
  }
  TweenSlot& tween = SlotAt(handle.slot);
  return (tween.state == SlotState::Active && tween.generation == handle.generation) ? &tween : nullptr;
}

TweenRunner::SequenceSlot* TweenRunner::LiveSequence(TweenHandle handle) const {
  if (!handle.sequence || handle.generation == 0 || handle.runner != registryIndex ||
      handle.runnerGeneration != registryGeneration || handle.slot >= sequences.size()) {
    return nullptr;
  }
  const SequenceSlot& sequence = sequences[handle.slot];
  if (sequence.state != SlotState::Active || sequence.generation != handle.generation) return nullptr;
  // The deque is const inside this const method, unlike the tween records, which are reached
  // through pointers; hence the cast.
  return const_cast<SequenceSlot*>(&sequence);
}

TweenHandle TweenRunner::HandleOf(uint32_t slot, const TweenSlot& tween) const {
  TweenHandle handle;
  handle.runner = registryIndex;
  handle.runnerGeneration = registryGeneration;
  handle.slot = slot;
  handle.generation = tween.generation;
  return handle;
}

TweenBuilder TweenRunner::Create(TweenKind kind, Object* target, float duration) {
  if (freeTweens.empty()) AddChunk();
  const uint32_t slot = freeTweens.back();
  freeTweens.pop_back();
  TweenSlot& tween = SlotAt(slot);
  // The generation must outlive the reset below. Falling back to the default of 1 could make an
  // old handle match the new tween.
  const uint32_t generation = tween.generation;
  tween = TweenSlot{};
  tween.generation = generation;
  tween.state = SlotState::Active;
  tween.kind = kind;
  tween.duration = std::max(0.0f, duration);
  // Kept apart from the Ref, which can later resolve to null: this flag tells a tween whose target
  // died from one that never had a target.
  tween.hasTarget = target != nullptr;
  tween.target = target;
  activeTweens.push_back(slot);
  return TweenBuilder(*this, HandleOf(slot, tween));
}

SequenceBuilder TweenRunner::Sequence() {
  // The tween capacity is passed unchanged, so only one sequence record is added.
  if (freeSequences.empty()) SetCapacity(TweenCapacity(), SequenceCapacity() + 1);
  const uint32_t slot = freeSequences.back();
  freeSequences.pop_back();
  SequenceSlot& sequence = sequences[slot];
  const uint32_t generation = sequence.generation;
  sequence = SequenceSlot{};
  sequence.generation = generation;
  sequence.state = SlotState::Active;
  activeSequences.push_back(slot);
  TweenHandle handle;
  handle.runner = registryIndex;
  handle.runnerGeneration = registryGeneration;
  handle.slot = slot;
  handle.generation = generation;
  handle.sequence = true;
  return SequenceBuilder(*this, handle);
}

// Takes an absolute time, not a step, so a sequence can pass the time since its entry began. True
// means the tween needs no more advancing, either finished or killed with its target; callers tell
// these apart by tween.complete.
bool TweenRunner::AdvanceTo(TweenSlot& tween, float elapsed) {
  tween.elapsed = elapsed;
  if (elapsed < tween.delay) return false;
  Object* target = nullptr;
  if (tween.hasTarget) {
    target = LiveTarget(tween);
    if (!target) {
      MarkKilled(tween);  // Its target is gone: stop without touching anything.
      return true;
    }
  }
  if (!tween.started) {
    tween.started = true;
    if (target) TweenDetail::CaptureStart(tween, *target);
  }
  const float running = elapsed - tween.delay;
  // Testing for zero duration first also protects the division below. With delay 0.5, duration 2
  // and elapsed 1.5, running is 1 and the ease gets 0.5.
  if (tween.duration <= 0.0f || running >= tween.duration) {
    Finish(tween);
    return true;
  }
  TweenDetail::Apply(tween, target, Evaluate(tween.ease, running / tween.duration), false);
  return false;
}

// Reached from AdvanceTo at the natural end and from KillOne when completing early. The complete
// flag keeps the callback to a single run.
void TweenRunner::Finish(TweenSlot& tween) {
  if (tween.complete) return;
  Object* target = tween.hasTarget ? LiveTarget(tween) : nullptr;
  if (tween.hasTarget && !target) {
    MarkKilled(tween);
    return;
  }
  // A tween completed during its delay has not captured its start yet, so that happens here before
  // the end is applied.
  if (!tween.started) {
    tween.started = true;
    if (target) TweenDetail::CaptureStart(tween, *target);
  }
  TweenDetail::Apply(tween, target, 1.0f, true);
  tween.complete = true;
  // Killed before the completion runs, so the completion may start new tweens on the same
  // target or kill its tweens without meeting this one. The callable itself lives until Sweep.
  if (tween.autoKill) MarkKilled(tween);
  if (tween.onComplete) tween.onComplete();
}

// The slot stays in activeTweens until Sweep, so index loops over that list are undisturbed.
// Repeated calls do nothing, which keeps the generation from being bumped twice.
void TweenRunner::MarkKilled(TweenSlot& tween) {
  if (tween.state != SlotState::Active) return;
  tween.state = SlotState::Killed;
  tween.generation = NextGeneration(tween.generation);
  needsSweep = true;
}

void TweenRunner::KillOne(TweenSlot& tween, bool complete) {
  if (tween.state != SlotState::Active) return;
  if (complete && !tween.complete) {
    // Forces Finish to mark the tween killed before its completion runs, even with auto-kill off.
    // The MarkKilled below then matters only when Finish was not called or returned without
    // killing.
    tween.autoKill = true;
    Finish(tween);
  }
  MarkKilled(tween);
}

int32_t TweenRunner::Kill(const Object& target, bool complete) {
  int32_t killed = 0;
  // The count is fixed up front, so tweens started by completions in this loop are left alone.
  // Indexing is needed because such a start can reallocate the list.
  const size_t count = activeTweens.size();
  for (size_t i = 0; i < count; ++i) {
    TweenSlot& tween = SlotAt(activeTweens[i]);
    if (tween.state != SlotState::Active || !tween.hasTarget) continue;
    if (tween.target.Slot() != target.InstanceSlot() || tween.target.Generation() != target.InstanceGeneration()) {
      continue;
    }
    KillOne(tween, complete);
    ++killed;
  }
  return killed;
}

void TweenRunner::Kill(TweenHandle handle, bool complete) {
  if (TweenSlot* tween = Live(handle)) {
    KillOne(*tween, complete);
  } else if (SequenceSlot* sequence = LiveSequence(handle)) {
    KillSequence(*sequence, complete);
  }
}

void TweenRunner::KillSequence(SequenceSlot& sequence, bool complete) {
  if (sequence.state != SlotState::Active) return;
  sequence.state = SlotState::Killed;  // First, so completions below cannot re-enter it.
  sequence.generation = NextGeneration(sequence.generation);
  needsSweep = true;
  // Entries before next are already done. A member killed on its own carries a newer generation
  // than its entry and is skipped.
  for (size_t i = sequence.next; i < sequence.count; ++i) {
    const auto& entry = sequence.entries[i];
    if (entry.tweenGeneration == 0) continue;
    TweenSlot& tween = SlotAt(entry.tweenSlot);
    if (tween.generation == entry.tweenGeneration) KillOne(tween, complete);
  }
  if (complete && !sequence.complete) {
    sequence.complete = true;
    if (sequence.onComplete) sequence.onComplete();
  }
}

int32_t TweenRunner::KillAll(bool complete) {
  int32_t killed = 0;
  // Sequences go first and take their remaining members along; the loop below ends what is left
  // and counts just those tweens.
  for (size_t i = 0; i < activeSequences.size(); ++i) KillSequence(sequences[activeSequences[i]], complete);
  const size_t count = activeTweens.size();
  for (size_t i = 0; i < count; ++i) {
    TweenSlot& tween = SlotAt(activeTweens[i]);
    if (tween.state != SlotState::Active) continue;
    KillOne(tween, complete);
    ++killed;
  }
  return killed;
}

bool TweenRunner::IsActive(TweenHandle handle) const { return Live(handle) || LiveSequence(handle); }

bool TweenRunner::IsPlaying(TweenHandle handle) const {
  if (const TweenSlot* tween = Live(handle)) return !tween->complete;
  if (const SequenceSlot* sequence = LiveSequence(handle)) return !sequence->complete;
  return false;
}

int32_t TweenRunner::ActiveTweenCount() const {
  int32_t count = 0;
  // Killed tweens remain listed until Sweep, so the list's size alone would count too many.
  for (uint32_t slot : activeTweens) count += SlotAt(slot).state == SlotState::Active ? 1 : 0;
  return count;
}

// One pass can cross several entries, carrying leftover time forward. With a 0.5 second interval
// before a tween and elapsed at 0.6, entryStart becomes 0.5 and the tween is advanced to 0.1 in
// the same call.
void TweenRunner::AdvanceSequence(SequenceSlot& sequence, float deltaTime) {
  sequence.elapsed += deltaTime;
  while (sequence.next < sequence.count) {
    const auto& entry = sequence.entries[sequence.next];
    const float local = sequence.elapsed - sequence.entryStart;
    float span = 0.0f;
    if (entry.tweenGeneration == 0) {
      span = entry.interval;
      if (local < span) return;
    } else {
      TweenSlot& tween = SlotAt(entry.tweenSlot);
      // A member already killed or finished elsewhere leaves span at 0, so the chain moves
      // straight on.
      if (tween.generation == entry.tweenGeneration && tween.state == SlotState::Active && !tween.complete) {
        if (!AdvanceTo(tween, local)) return;
        // Finished: the next entry starts where this one ended. Killed: where it stopped.
        span = tween.complete ? tween.delay + tween.duration : std::max(0.0f, local);
      }
    }
    sequence.entryStart += span;
    ++sequence.next;
    if (sequence.state != SlotState::Active) return;  // A completion killed the sequence.
  }
  // An empty sequence skips the loop and ends in its first pass. As with tweens, the state changes
  // before the callback, so a Kill from inside it finds nothing to end.
  sequence.complete = true;
  sequence.state = SlotState::Killed;
  sequence.generation = NextGeneration(sequence.generation);
  needsSweep = true;
  if (sequence.onComplete) sequence.onComplete();
}

void TweenRunner::OnUpdate(float deltaTime) {
  const float realDelta = clock.UnscaledDeltaTime();
  const size_t tweenCount = activeTweens.size();
  for (size_t i = 0; i < tweenCount; ++i) {
    TweenSlot& tween = SlotAt(activeTweens[i]);
    // Sequence members are left to AdvanceSequence, which moves them by the sequence's clock;
    // their own realtime flag is not consulted.
    if (tween.state != SlotState::Active || tween.complete || tween.inSequence) continue;
    AdvanceTo(tween, tween.elapsed + (tween.realtime ? realDelta : deltaTime));
  }
  const size_t sequenceCount = activeSequences.size();
  for (size_t i = 0; i < sequenceCount; ++i) {
    SequenceSlot& sequence = sequences[activeSequences[i]];
    if (sequence.state != SlotState::Active) continue;
    AdvanceSequence(sequence, sequence.realtime ? realDelta : deltaTime);
  }
  if (needsSweep) Sweep();
}

// Releases the callables and target of killed records and closes the gaps in place, keeping
// creation order: {4, 7, 9} with 7 killed becomes {4, 9}. The generation needs no bump here, as
// killing already did it.
void TweenRunner::Sweep() {
  needsSweep = false;
  size_t kept = 0;
  for (uint32_t slot : activeTweens) {
    TweenSlot& tween = SlotAt(slot);
    if (tween.state == SlotState::Killed) {
      tween.floatSetter.Reset();
      tween.colorSetter.Reset();
      tween.onComplete.Reset();
      tween.target = nullptr;
      tween.state = SlotState::Free;
      // Pushed on top of the stack, so the slot released last is reused first.
      freeTweens.push_back(slot);
    } else {
      activeTweens[kept++] = slot;
    }
  }
  activeTweens.resize(kept);
  kept = 0;
  for (uint32_t slot : activeSequences) {
    SequenceSlot& sequence = sequences[slot];
    if (sequence.state == SlotState::Killed) {
      sequence.onComplete.Reset();
      sequence.state = SlotState::Free;
      freeSequences.push_back(slot);
    } else {
      activeSequences[kept++] = slot;
    }
  }
  activeSequences.resize(kept);
}

// All three overloads end at the scene's service, so tweens made through a component or object
// share the pool of its scene.
TweenRunner& Tweens(Scene& scene) { return scene.Service<TweenRunner>(); }
TweenRunner& Tweens(const Component& component) { return component.GetScene().Service<TweenRunner>(); }
TweenRunner& Tweens(const GameObject& object) { return object.GetScene().Service<TweenRunner>(); }

}  // namespace Engine
