#pragma once
// Chained options of a tween or sequence just created by a TweenRunner:
//   Tweens(scene).Scale(transform, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Options are meant to be set in the frame the tween is created; on a tween that has already
// been killed they do nothing. A builder converts to the TweenHandle that names the tween.
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSlot.h"

namespace Engine {

class TweenRunner;

class TweenBuilder {
 public:
  TweenBuilder& SetEase(Ease ease);
  /// Seconds to wait before the tween starts (its start value is read when the wait ends).
  TweenBuilder& SetDelay(float seconds);
  /// Advance by unscaled (real) time instead of game time.
  TweenBuilder& SetRealtime(bool realtime = true);
  /// With auto-kill off a finished tween stays active (holding its end value) until killed.
  TweenBuilder& SetAutoKill(bool autoKill);
  /// Runs once when the tween reaches its end; never when it is killed or its target dies.
  TweenBuilder& OnComplete(TweenDetail::Callback action);

  TweenHandle Handle() const { return handle; }
  operator TweenHandle() const { return handle; }  // NOLINT: a builder reads as its handle

 private:
  friend class TweenRunner;
  TweenBuilder(TweenRunner& runner_, TweenHandle handle_) : runner(&runner_), handle(handle_) {}
  TweenRunner* runner;
  TweenHandle handle;
};

/// A chain played one after another: each appended tween starts when the previous entry ends.
class SequenceBuilder {
 public:
  /// Moves a tween of the same runner into the chain (its own delay still applies); the tween
  /// must not have started yet. At most 16 entries.
  SequenceBuilder& Append(TweenHandle tween);
  /// A pause of this many seconds.
  SequenceBuilder& AppendInterval(float seconds);
  SequenceBuilder& SetRealtime(bool realtime = true);
  /// Runs once after the last entry; never when the sequence is killed.
  SequenceBuilder& OnComplete(TweenDetail::Callback action);

  TweenHandle Handle() const { return handle; }
  operator TweenHandle() const { return handle; }  // NOLINT: a builder reads as its handle

 private:
  friend class TweenRunner;
  SequenceBuilder(TweenRunner& runner_, TweenHandle handle_) : runner(&runner_), handle(handle_) {}
  TweenRunner* runner;
  TweenHandle handle;
};

}  // namespace Engine
