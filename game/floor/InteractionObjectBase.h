#pragma once
// A movable store item (chocolates, cups, boxes, bags, money notes, trash): knows its kind and
// flies itself to a target, one physics step at a time, then lands exactly on the target.
// - Whoever hands an item over re-parents it first (keeping its world pose), then starts a flight;
//   the movement only ever sets the world position.
// - Progress: the first moving step adds h x speed, every later one h x (1 + speed) (the step's
//   own h stays in the clock once the delay has been consumed); a linear flight doubles its speed.
// - On arrival the completion action runs first, then the item snaps onto the final point, so an
//   action that re-parents the item keeps the landing point.
// - The delay counts as reached within DelayTolerance, so steps that add up to it exactly
//   (5 x 0.02 s for 0.1 s) do not miss it through float rounding.
// - The target node is held weakly: a target destroyed mid-flight leaves the item where it is.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/InplaceFunction.h"
#include "game/data/Enumerations.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Tavrin {

class ObjectData;

/// What runs when a flight lands; stored in place (a flight starts every few frames in a busy
/// store, so its callback must not allocate).
using FlightCallback = Engine::InplaceFunction<void()>;

class InteractionObjectBase : public Engine::Component {
 public:
  // Set on the item template.
  ChocoType key = ChocoType::Dulcett;                              ///< The item's kind; ChangeMesh may change it.
  Tavrin::CounterType counterType = Tavrin::CounterType::Dulcett;  ///< Counter a bag belongs to.

  static constexpr float DelayTolerance = 1e-4f;  ///< Rounding slack of the delay clock. [s]

  ChocoType Key() const { return key; }
  Tavrin::CounterType CounterType() const { return counterType; }
  /// A flight is under way (waiting out its delay or moving).
  bool IsInit() const { return isInit; }
  /// On its way back to the pool: a shrink or a last flight ends by returning it. Cleared when the
  /// pool hands the item out again.
  bool IsReturning() const { return isReturning; }
  void SetReturning() { isReturning = true; }

  /// Transform flight to targetTrans (followed while it moves). tableStartTrans, when given, is
  /// the start point of the table the item is flown onto (its StartTrans); the item jumps there at
  /// once. Rotation (isRotate): a shortest-way local rotation to targetRot (degrees) over
  /// 1 / speed seconds. callback runs once on arrival; delayTime seconds pass before it moves.
  void Init(MoveType type, Engine::Transform* targetTrans, float speed, bool isRotate, Engine::Vector3 targetRot,
            FlightCallback callback = {}, Engine::Transform* tableStartTrans = nullptr, float delayTime = 0.0f);
  /// Position flight to a fixed world point; keeps the target node, callback, delay and progress
  /// as they are, and never doubles the speed.
  void Init(MoveType type, Engine::Vector3 targetPos, float speed, bool isRotate, Engine::Vector3 targetRot);
  /// Stores a parent, kind of flight, speed and target point without starting a flight.
  void Init(MoveType type, Engine::Transform* parent, Engine::Vector3 yPos, float speed);
  /// Replaces the arc height of the current flight (metres above the chord's midpoint).
  void SetHeight(float newHeight) { height = newHeight; }
  /// Shrinks to nothing over 1 / speed seconds, then goes back to the object pool under its object
  /// name without "(Clone)".
  void DestroyProduction(float speed);
  /// Re-skins the item as data's kind: its mesh, the bundle key of the mini and machine kinds, and
  /// the object name of data's template (so it returns to that template's pool). Nothing happens
  /// when data's mesh is unknown or the item has no mesh renderer.
  void ChangeMesh(const ObjectData* data);

  // Read-only views (tests, subclasses).
  MoveType GetMoveType() const { return moveType; }
  float Speed() const { return speed; }
  float Height() const { return height; }
  float Time() const { return time; }
  float DelayTime() const { return delayTime; }
  bool IsDelay() const { return isDelay; }
  Engine::MeshRenderer* MyMesh() const;

  void Awake() override;
  void OnEnable() override;
  /// One step of the flight (the per-step movement; subclasses may replace it).
  void FixedUpdate() override;

 protected:
  /// The curve point for progress t (clamped to 0..1) and the point the flight ends on.
  Engine::Vector3 CurvePoint(float t) const;
  /// False when a transform flight has lost its target node.
  bool TryGetFinalPoint(Engine::Vector3& point) const;
  /// Runs the callback, snaps onto the final point and goes idle.
  void Arrive();

  Engine::Ref<Engine::MeshRenderer> myMesh;
  MoveType moveType = MoveType::Bezier;
  float speed = 0.0f;   ///< Progress rate; handovers pass 3, notes onto a pile 2.5.
  float height = 0.0f;  ///< Arc height. [m]
  Engine::Vector3 targetPos;
  Engine::Ref<Engine::Transform> targetTrans;
  Engine::Vector3 startPos;
  float time = 0.0f;  ///< Delay clock, then curve parameter.
  bool useTransform = false;
  bool isInit = false;
  FlightCallback callback;
  float delayTime = 0.0f;  ///< Seconds to wait before moving.
  bool isDelay = true;     ///< The delay has not been consumed yet.
  bool isReturning = false;
};

}  // namespace Tavrin
