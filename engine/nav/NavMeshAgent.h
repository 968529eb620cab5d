#pragma once
// An agent walking on the scene's navigation mesh, steered by the crowd (it avoids other
// agents). Its transform follows it every fixed step; give its object a kinematic Rigidbody and
// a collider so trigger volumes see it. Defaults: 3.5 m/s, 120 degrees/s, 8 m/s², radius 0.5 m.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Engine {

class NavigationWorld;

class NavMeshAgent final : public Component {
 public:
  /// Negative or non-finite values of the settings below are refused with an error line.
  float Speed() const { return speed; }
  void SetSpeed(float metresPerSecond);
  float AngularSpeed() const { return angularSpeed; }
  void SetAngularSpeed(float degreesPerSecond);
  float Acceleration() const { return acceleration; }
  void SetAcceleration(float metresPerSecondSquared);
  float Radius() const { return radius; }
  void SetRadius(float metres);
  float Height() const { return height; }
  void SetHeight(float metres);
  float StoppingDistance() const { return stoppingDistance; }
  void SetStoppingDistance(float metres);
  /// Whether the transform turns towards the walking direction (off while tweens turn it).
  bool UpdateRotation() const { return updateRotation; }
  void SetUpdateRotation(bool value) { updateRotation = value; }
  /// A stopped agent keeps its path and brakes to a halt; it walks on when released.
  bool IsStopped() const { return isStopped; }
  void SetIsStopped(bool value);

  /// Walks to the mesh point nearest to target (a target inside an obstacle or off the mesh
  /// snaps to it); while the scene's mesh is being built, once it is there. False, with an
  /// error line, when the agent is not on a mesh and none is coming.
  bool SetDestination(Vector3 target);
  /// The snapped destination last set.
  Vector3 Destination() const { return destination; }
  /// The path to a new destination is still being searched.
  bool PathPending() const;
  /// Following a path (false when idle, arrived, reset, or the search failed).
  bool HasPath() const;
  /// Metres left along the path: 0 with no destination, infinity while pending or unreachable.
  float RemainingDistance() const;
  Vector3 Velocity() const;
  /// Overrides the velocity; the crowd steers on from it (zero takes the agent's momentum).
  void SetVelocity(Vector3 metresPerSecond);
  /// Moves the agent (and its transform) to the mesh point nearest to position, dropping its
  /// path. False when there is no mesh.
  bool Warp(Vector3 position);
  /// Drops the destination; the agent brakes to a halt.
  void ResetPath();
  /// The game's arrival rule: not pending, remaining at most the stopping distance, and no path
  /// or a velocity of exactly zero.
  bool HasArrived() const;
  bool IsOnNavMesh() const { return crowdIndex >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  friend struct NavigationCrowd;

  /// Sends the current settings to the crowd.
  void PushParameters() const;
  /// Along the corridor, cached for the current fixed step.
  float PathDistance() const;
  /// Asks the crowd for a path to the mesh point nearest to target; false (and the walk so
  /// far kept) when there is none.
  bool RequestDestination(Vector3 target);
  /// Avoidance back on, for a new walk.
  void LeaveFinalApproach();

  float speed = 3.5f;             ///< [m/s, >= 0]
  float angularSpeed = 120.0f;    ///< [degrees/s, >= 0]
  float acceleration = 8.0f;      ///< [m/s², >= 0]
  float radius = 0.5f;            ///< Keeps other agents this far. [m, >= 0]
  float height = 2.0f;            ///< [m, >= 0]
  float stoppingDistance = 0.0f;  ///< [m, >= 0]
  bool updateRotation = true;
  bool isStopped = false;

  NavigationWorld* world = nullptr;
  int32_t crowdIndex = -1;  ///< Slot in the crowd, -1 while not on a mesh.
  bool hasDestination = false;
  bool arrived = false;
  bool failureReported = false;
  bool finalApproach = false;    ///< Near the destination: avoidance and separation are off.
  bool passingThrough = false;   ///< Held still too long: avoidance and separation are off for a while.
  bool resting = false;          ///< Standing with nowhere to go: the crowd skips it, the others still avoid it.
  bool crowded = true;           ///< Other agents were within its query range at the last step (avoidance on).
  uint64_t touchedStep = ~0ull;  ///< Fixed step in which a walker last touched it (it may not rest then).
  float jammedFor = 0.0f;        ///< Seconds without headway from jamFrom. [s]
  Vector3 jamFrom;               ///< Where the agent stood when it last made headway.
  float passThroughLeft = 0.0f;  ///< Seconds of passing through left. [s]
  Vector3 destination;
  float arrivalRemaining = 0.0f;  ///< Distance left when it was stopped on arrival. [m]
  Vector3 placedPosition;         ///< Where navigation last put the transform.
  Vector3 crowdFrom;              ///< Its crowd position before the last crowd step.
  mutable float remainingCache = 0.0f;
  mutable uint64_t remainingStep = ~0ull;  ///< Fixed step remainingCache belongs to.
};

}  // namespace Engine
