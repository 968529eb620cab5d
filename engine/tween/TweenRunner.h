#pragma once
// The tweens and delayed calls of one scene: a SceneService advanced after Update (game time,
// or unscaled time for real-time tweens). Everything it holds dies with the scene, callbacks
// unrun.
// - Pooled: records for DefaultTweenCapacity tweens and DefaultSequenceCapacity sequences are
//   reserved up front; setters and callbacks are stored in place (InplaceFunction), so starting,
//   running and ending tweens in steady play never allocates. Past the capacity the pool grows.
// - Targets are held by Ref: a tween whose target is destroyed (or asked to be) is killed silently, without
//   touching the target or running its completion. A setter is only called while its target
//   lives, so it may capture a plain pointer to the target.
// - A transform tween reads its start value when it starts (after its delay); generic value
//   tweens (To) take an explicit from.
// - Tweens finishing in the same frame complete in the order they were created. Tweens created
//   during the runner's own pass (in a completion) first advance in the next frame.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenBuilder.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSlot.h"

namespace Engine {

class Clock;
class Component;
class GameObject;
class Object;
class Transform;

class TweenRunner final : public SceneService {
 public:
  using FloatSetter = TweenDetail::FloatSetter;
  using ColorSetter = TweenDetail::ColorSetter;
  using Callback = TweenDetail::Callback;

  static constexpr int32_t DefaultTweenCapacity = 5000;
  static constexpr int32_t DefaultSequenceCapacity = 50;

  explicit TweenRunner(Scene& scene);
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  /// Reserves records for at least this many tweens and sequences (never shrinks).
  void SetCapacity(int32_t tweens, int32_t sequences);
  int32_t TweenCapacity() const;
  int32_t SequenceCapacity() const { return static_cast<int32_t>(sequences.size()); }

  /// World position.
  TweenBuilder Move(Transform& target, Vector3 worldPosition, float duration);
  TweenBuilder LocalMove(Transform& target, Vector3 localPosition, float duration);
  /// To a world position in jumpCount hops of jumpPower metres above the straight path.
  TweenBuilder Jump(Transform& target, Vector3 worldPosition, float jumpPower, int32_t jumpCount, float duration);
  /// Local scale, uniform or per axis.
  TweenBuilder Scale(Transform& target, float uniformScale, float duration);
  TweenBuilder Scale(Transform& target, Vector3 localScale, float duration);
  /// Local scale of the Y axis only; X and Z stay as they are.
  TweenBuilder ScaleY(Transform& target, float y, float duration);
  /// Local rotation to Euler degrees, the shortest way.
  TweenBuilder LocalRotate(Transform& target, Vector3 eulerDegrees, float duration);
  /// World rotation to Euler degrees, the shortest way.
  TweenBuilder Rotate(Transform& target, Vector3 eulerDegrees, float duration);
  /// Turns to face a world point (the direction is taken when the tween starts), up as given.
  TweenBuilder LookAt(Transform& target, Vector3 worldPoint, float duration, Vector3 up = Vector3::Up());
  /// Any float property of any engine object: setter(value) each frame, from -> to.
  TweenBuilder To(Object& target, float from, float to, float duration, FloatSetter setter);
  /// Any colour property of any engine object.
  TweenBuilder To(Object& target, Color from, Color to, float duration, ColorSetter setter);
  /// Runs action after seconds of game time (or of real time).
  TweenBuilder DelayedCall(float seconds, Callback action, bool realtime = false);
  /// A new, empty sequence; it starts advancing with the next pass.
  SequenceBuilder Sequence();

  /// Kills every tween of target; returns how many. With complete each first jumps to its end
  /// and runs its completion.
  int32_t Kill(const Object& target, bool complete = false);
  /// Kills one tween or sequence (a sequence takes its tweens with it).
  void Kill(TweenHandle handle, bool complete = false);
  int32_t KillAll(bool complete = false);
  bool IsActive(TweenHandle handle) const;
  bool IsPlaying(TweenHandle handle) const;
  /// Tweens not yet killed, sequence members included.
  int32_t ActiveTweenCount() const;

  void OnUpdate(float deltaTime) override;

 private:
  friend class TweenBuilder;
  friend class SequenceBuilder;
  friend class TweenHandle;
  using TweenSlot = TweenDetail::TweenSlot;
  using SequenceSlot = TweenDetail::SequenceSlot;

  static constexpr uint32_t ChunkSize = 1024;

  /// The live runner a handle was made by, or nullptr once it is gone.
  static TweenRunner* Resolve(uint32_t index, uint32_t generation);

  TweenSlot& SlotAt(uint32_t index) const { return chunks[index / ChunkSize][index % ChunkSize]; }
  /// The live record a handle names, or nullptr.
  TweenSlot* Live(TweenHandle handle) const;
  SequenceSlot* LiveSequence(TweenHandle handle) const;
  TweenHandle HandleOf(uint32_t slot, const TweenSlot& tween) const;

  TweenBuilder Create(TweenDetail::TweenKind kind, Object* target, float duration);
  void AddChunk();
  /// Sets elapsed, starting the tween and applying its value; true once it has reached its end.
  bool AdvanceTo(TweenSlot& tween, float elapsed);
  /// Applies the end value and runs the completion (once).
  void Finish(TweenSlot& tween);
  void MarkKilled(TweenSlot& tween);
  void KillOne(TweenSlot& tween, bool complete);
  void KillSequence(SequenceSlot& sequence, bool complete);
  void AdvanceSequence(SequenceSlot& sequence, float deltaTime);
  void Sweep();

  const Clock& clock;
  uint32_t registryIndex = 0;
  uint32_t registryGeneration = 0;
  std::vector<std::unique_ptr<TweenSlot[]>> chunks;
  std::vector<uint32_t> freeTweens;    ///< Reserved to the whole pool: releasing never allocates.
  std::vector<uint32_t> activeTweens;  ///< In creation order.
  std::deque<SequenceSlot> sequences;  ///< Grows at the back only: records never move.
  std::vector<uint32_t> freeSequences;
  std::vector<uint32_t> activeSequences;
  bool needsSweep = false;
};

/// The tween runner of a scene, or of the scene an object belongs to.
TweenRunner& Tweens(Scene& scene);
TweenRunner& Tweens(const Component& component);
TweenRunner& Tweens(const GameObject& object);

}  // namespace Engine
