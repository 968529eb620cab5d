#pragma once
// Identifies one tween or sequence of a TweenRunner. Safe to keep and test after the tween has
// ended and after its scene (and runner) are gone: it then reads as inactive and Kill does nothing.
#include <cstdint>

namespace Engine {

class TweenHandle {
 public:
  TweenHandle() = default;

  /// Not yet killed: waiting, running, or finished with auto-kill off.
  bool IsActive() const;
  /// Active and not yet finished (a start delay counts as playing).
  bool IsPlaying() const;
  /// Stops it; with complete it first jumps to its end value and runs its completion.
  void Kill(bool complete = false) const;

  bool IsSequence() const { return sequence; }
  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenRunner;
  friend class SequenceBuilder;
  uint32_t runner = 0;
  uint32_t runnerGeneration = 0;
  uint32_t slot = 0;
  uint32_t generation = 0;  ///< 0 names nothing.
  bool sequence = false;
};

}  // namespace Engine
