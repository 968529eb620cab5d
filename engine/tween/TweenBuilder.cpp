/*
 * Implements the chained setters of tweens and sequences and the queries on tween handles.
 * Builders keep only a runner and a handle and look the slot up again on every call, so a setter
 * on a tween that is no longer live does nothing and the chain goes on. Handles go one step
 * further and resolve their runner first.
 */
#include "engine/tween/TweenBuilder.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace Engine {

TweenBuilder& TweenBuilder::SetEase(Ease ease) {
  if (auto* tween = runner->Live(handle)) tween->ease = ease;
  return *this;
}

TweenBuilder& TweenBuilder::SetDelay(float seconds) {
  // A negative delay counts as none.
  if (auto* tween = runner->Live(handle)) tween->delay = std::max(0.0f, seconds);
  return *this;
}

TweenBuilder& TweenBuilder::SetRealtime(bool realtime) {
  if (auto* tween = runner->Live(handle)) tween->realtime = realtime;
  return *this;
}

TweenBuilder& TweenBuilder::SetAutoKill(bool autoKill) {
  if (auto* tween = runner->Live(handle)) tween->autoKill = autoKill;
  return *this;
}

TweenBuilder& TweenBuilder::OnComplete(TweenDetail::Callback action) {
  if (auto* tween = runner->Live(handle)) tween->onComplete = std::move(action);
  return *this;
}

SequenceBuilder& SequenceBuilder::Append(TweenHandle tween) {
  auto* sequence = runner->LiveSequence(handle);
  auto* member = runner->Live(tween);
  // A dead sequence or tween is passed over silently, unlike the misuse below, which asserts and
  // is logged.
  if (!sequence || !member) return *this;
  // A tween can belong to one sequence only and must not have started. Where asserts are compiled
  // out, the error is logged and both tween and sequence stay unchanged.
  if (member->inSequence || member->started || sequence->count >= TweenDetail::MaxSequenceEntries) {
    assert(false && "Append takes an unstarted tween that is in no sequence, up to 16 per sequence");
    Log::Error("A sequence cannot take this tween (already started, in a sequence, or the sequence is full)");
    return *this;
  }
  member->inSequence = true;
  member->elapsed = 0.0f;
  auto& entry = sequence->entries[sequence->count++];
  // Stores slot and generation rather than a pointer, so the entry identifies this particular
  // tween and not just the slot it occupies.
  entry.tweenSlot = tween.slot;
  entry.tweenGeneration = tween.generation;
  return *this;
}

SequenceBuilder& SequenceBuilder::AppendInterval(float seconds) {
  auto* sequence = runner->LiveSequence(handle);
  if (!sequence) return *this;
  if (sequence->count >= TweenDetail::MaxSequenceEntries) {
    assert(false && "a sequence holds at most 16 entries");
    Log::Error("A sequence holds at most {0} entries", TweenDetail::MaxSequenceEntries);
    return *this;
  }
  auto& entry = sequence->entries[sequence->count++];
  // Generation 0 stands for no tween, as it does in an empty handle, and so marks this entry as a
  // plain wait. Intervals use up entries just as tweens do.
  entry.tweenGeneration = 0;
  entry.interval = std::max(0.0f, seconds);
  return *this;
}

SequenceBuilder& SequenceBuilder::SetRealtime(bool realtime) {
  if (auto* sequence = runner->LiveSequence(handle)) sequence->realtime = realtime;
  return *this;
}

SequenceBuilder& SequenceBuilder::OnComplete(TweenDetail::Callback action) {
  if (auto* sequence = runner->LiveSequence(handle)) sequence->onComplete = std::move(action);
  return *this;
}

// A handle with generation 0 refers to nothing and never reaches Resolve. For others the runner is
// looked up with its own generation before it is used, and a null result simply means not active.
bool TweenHandle::IsActive() const {
  const TweenRunner* owner = generation ? TweenRunner::Resolve(runner, runnerGeneration) : nullptr;
  return owner && owner->IsActive(*this);
}

bool TweenHandle::IsPlaying() const {
  const TweenRunner* owner = generation ? TweenRunner::Resolve(runner, runnerGeneration) : nullptr;
  return owner && owner->IsPlaying(*this);
}

// Const because the handle itself does not change, only the runner's tween. Without a resolved
// runner the call does nothing.
void TweenHandle::Kill(bool complete) const {
  if (TweenRunner* owner = generation ? TweenRunner::Resolve(runner, runnerGeneration) : nullptr)
    owner->Kill(*this, complete);
}

}  // namespace Engine
