/*
 * Turns walking orders for a game object into calls on its slot in the Detour crowd, and answers
 * questions about the walk from that slot. Nearly everything is gated by crowdIndex: without a
 * slot, settings are just stored and queries return their idle values. A destination is snapped to
 * the mesh before the crowd is asked for a path, and hasDestination and arrived are consulted
 * before the crowd's own target state. OnEnable registers the agent with the scene's
 * NavigationWorld, and OnDisable unregisters it.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationCrowd.h"
#include "engine/nav/NavigationWorld.h"

namespace Engine {

namespace {

constexpr float SnapReach = 10000.0f;  ///< A destination anywhere snaps to the nearest mesh point. [m]
// Infinity fails the comparison in HasArrived, because Accept keeps stoppingDistance finite.
constexpr float Unknown = std::numeric_limits<float>::infinity();

// The three crowd states between asking for a target and having its path.
bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

/// Stores value in setting when it is a usable non-negative number; otherwise logs and keeps it.
bool Accept(const NavMeshAgent& agent, const char* name, float value, float& setting) {
  // NaN fails the first comparison and infinity the second test, so setting stays a finite number
  // of at least 0.
  if (value >= 0.0f && std::isfinite(value)) {
    setting = value;
    return true;
  }
  Log::Error("NavMeshAgent on '{0}': {1} {2} must be at least 0; kept {3}", agent.GetGameObject().Name(), name, value,
             setting);
  return false;
}

}  // namespace

void NavMeshAgent::SetSpeed(float metresPerSecond) {
  if (Accept(*this, "speed", metresPerSecond, speed)) PushParameters();
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
  // Detour's agent parameters have no turning rate, so there is nothing to push.
  Accept(*this, "angular speed", degreesPerSecond, angularSpeed);
}

void NavMeshAgent::SetAcceleration(float metresPerSecondSquared) {
  if (Accept(*this, "acceleration", metresPerSecondSquared, acceleration)) PushParameters();
}

void NavMeshAgent::SetRadius(float metres) {
  if (Accept(*this, "radius", metres, radius)) PushParameters();
}

void NavMeshAgent::SetHeight(float metres) {
  if (Accept(*this, "height", metres, height)) PushParameters();
}

void NavMeshAgent::SetStoppingDistance(float metres) { Accept(*this, "stopping distance", metres, stoppingDistance); }

void NavMeshAgent::SetIsStopped(bool value) {
  if (isStopped == value) return;
  isStopped = value;
  PushParameters();
}

void NavMeshAgent::PushParameters() const {
  // Off the mesh the index is -1 and must not reach the crowd; the values stay in the fields.
  if (!IsOnNavMesh()) return;
  const dtCrowdAgentParams parameters = NavigationCrowd::Parameters(*this);
  world->crowd->crowd->updateAgentParameters(crowdIndex, &parameters);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!IsOnNavMesh() && world && world->IsBuilding()) {
    // The mesh is on its way: the agent walks there once it is on it.
    destination = target;
    // Until the agent is on the mesh, RemainingDistance is infinite, so HasArrived stays false
    // although nothing is pending.
    hasDestination = true;
    arrived = false;
    return true;
  }
  if (!IsOnNavMesh()) {
    Log::Error("NavMeshAgent on '{0}' is not on a navigation mesh; it cannot walk to ({1}, {2}, {3})",
               GetGameObject().Name(), target.x, target.y, target.z);
    return false;
  }
  return RequestDestination(target);
}

bool NavMeshAgent::RequestDestination(Vector3 target) {
  dtPolyRef polygon = 0;
  Vector3 snapped;
  if (!world->mesh.Data()->FindNearest(target, SnapReach, polygon, snapped)) {
    Log::Error("NavMeshAgent on '{0}': no navigation mesh near ({1}, {2}, {3})", GetGameObject().Name(), target.x,
               target.y, target.z);
    return false;
  }
  const float at[3] = {snapped.x, snapped.y, snapped.z};
  // A resting agent is skipped by the crowd, so it is woken before it gets a target.
  world->Wake(*this);
  // The fields below change only once the crowd has accepted, so a refusal leaves the previous
  // destination in place.
  if (!world->crowd->crowd->requestMoveTarget(crowdIndex, polygon, at)) return false;
  destination = snapped;
  hasDestination = true;
  arrived = false;
  failureReported = false;
  // No step has this number, so the next PathDistance measures anew instead of returning a length
  // cached for the former target.
  remainingStep = ~0ull;
  LeaveFinalApproach();
  return true;
}

bool NavMeshAgent::PathPending() const {
  // The order matters: the slot is looked up only after IsOnNavMesh has confirmed the index.
  return IsOnNavMesh() && hasDestination && !arrived && Pending(world->crowd->crowd->getAgent(crowdIndex)->targetState);
}

bool NavMeshAgent::HasPath() const {
  if (!IsOnNavMesh() || !hasDestination || arrived) return false;
  const dtCrowdAgent& walker = *world->crowd->crowd->getAgent(crowdIndex);
  // A path being searched again still counts, as the agent keeps walking it meanwhile.
  return walker.targetState == DT_CROWDAGENT_TARGET_VALID || (walker.targetReplan && Pending(walker.targetState));
}

float NavMeshAgent::RemainingDistance() const {
  if (!hasDestination) return 0.0f;
  // After arrival the stored distance is reported, not a fresh measurement.
  if (arrived) return arrivalRemaining;
  if (!IsOnNavMesh() || !HasPath()) return Unknown;
  return PathDistance();
}

float NavMeshAgent::PathDistance() const {
  // Repeated calls within one fixed step share a single path measurement; callers check for a path
  // first, as the slot is used here unchecked.
  if (remainingStep == world->StepCount()) return remainingCache;
  const dtPathCorridor& corridor = world->crowd->crowd->getAgent(crowdIndex)->corridor;
  remainingCache = world->mesh.Data()->StraightPathLength(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                                          corridor.getPathCount());
  remainingStep = world->StepCount();
  return remainingCache;
}

Vector3 NavMeshAgent::Velocity() const {
  if (!IsOnNavMesh()) return Vector3::Zero();
  const float* velocity = world->crowd->crowd->getAgent(crowdIndex)->vel;
  return {velocity[0], velocity[1], velocity[2]};
}

void NavMeshAgent::SetVelocity(Vector3 metresPerSecond) {
  if (!IsOnNavMesh()) return;
  // Only the actual velocity: the crowd steers from it towards what it wants, within the
  // acceleration, so an idle agent given a push coasts to a halt.
  world->Wake(*this);
  float* velocity = world->crowd->crowd->getEditableAgent(crowdIndex)->vel;
  velocity[0] = metresPerSecond.x;
  velocity[1] = metresPerSecond.y;
  velocity[2] = metresPerSecond.z;
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!world || !world->Place(*this, position)) {
    Log::Error("NavMeshAgent on '{0}' cannot warp to ({1}, {2}, {3}): no navigation mesh", GetGameObject().Name(),
               position.x, position.y, position.z);
    return false;
  }
  hasDestination = false;
  arrived = false;
  return true;
}

void NavMeshAgent::ResetPath() {
  // The crowd is told only when there is a slot, but the flags are cleared either way, which also
  // drops a destination set while the mesh was being built.
  if (IsOnNavMesh()) world->crowd->crowd->resetMoveTarget(crowdIndex);
  hasDestination = false;
  arrived = false;
  LeaveFinalApproach();
}

void NavMeshAgent::LeaveFinalApproach() {
  if (!finalApproach) return;
  finalApproach = false;
  PushParameters();
}

bool NavMeshAgent::HasArrived() const {
  if (PathPending()) return false;
  if (HasPath() && !(Velocity() == Vector3::Zero())) return false;  // Cheap checks before the path length.
  // With a stopping distance of 0.5 and 0.3 left, a moving agent has not arrived, but it has once
  // its velocity is zero. An agent without a destination has 0 left and counts as arrived.
  return RemainingDistance() <= stoppingDistance;
}

void NavMeshAgent::OnEnable() { GetScene().Service<NavigationWorld>().Register(*this); }

void NavMeshAgent::OnDisable() {
  // The pointer is null for an agent that no world has taken on.
  if (world) world->Unregister(*this);
}

}  // namespace Engine
