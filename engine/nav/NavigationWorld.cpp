#include "engine/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationCrowd.h"

namespace Engine {

namespace {

constexpr float MaxAgentRadius = 1.0f;       ///< Crowd neighbour grid; larger agents still work. [m]
constexpr float PlacementReach = 10000.0f;   ///< An agent anywhere is put on the nearest mesh point. [m]
/// Closer than this counts as there: the crowd itself stops an agent about 1 cm short. [m]
constexpr float ArrivalTolerance = 0.05f;
constexpr float TurnMinimumSpeed = 0.1f;     ///< Slower agents keep their facing. [m/s]
constexpr float MovedTolerance = 1e-4f;      ///< Transform moves smaller than this are ignored. [m]
constexpr unsigned char AvoidanceQuality = 1;
constexpr float FinalApproachRadii = 2.0f;   ///< Distance, in agent radii, of the final approach.
/// An agent that has come less than this share of its speed's way in JamSeconds walks through
/// the others for PassThroughSeconds.
constexpr float JamSpeedShare = 0.1f;
constexpr float JamSeconds = 1.5f;
constexpr float PassThroughSeconds = 3.0f;

float FloorDistance(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

void SetUpAvoidance(dtCrowd& crowd) {
  // Sampling presets from low to high quality; agents use AvoidanceQuality.
  const unsigned char divisions[] = {5, 5, 7, 7};
  const unsigned char rings[] = {2, 2, 2, 3};
  const unsigned char depths[] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams parameters;
    std::memcpy(&parameters, crowd.getObstacleAvoidanceParams(0), sizeof(parameters));
    parameters.velBias = 0.5f;
    parameters.adaptiveDivs = divisions[i];
    parameters.adaptiveRings = rings[i];
    parameters.adaptiveDepth = depths[i];
    crowd.setObstacleAvoidanceParams(i, &parameters);
  }
}

}  // namespace

dtCrowdAgentParams NavigationCrowd::Parameters(const NavMeshAgent& agent) {
  dtCrowdAgentParams parameters{};
  parameters.radius = agent.radius;
  parameters.height = std::max(agent.height, 0.01f);
  parameters.maxAcceleration = agent.acceleration;
  parameters.maxSpeed = agent.isStopped ? 0.0f : agent.speed;
  parameters.collisionQueryRange = std::max(agent.radius, 0.1f) * 12.0f;
  parameters.pathOptimizationRange = std::max(agent.radius, 0.1f) * 30.0f;
  parameters.separationWeight = 2.0f;
  parameters.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (!agent.finalApproach && !agent.passingThrough) {
    parameters.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  }
  parameters.obstacleAvoidanceType = AvoidanceQuality;
  parameters.queryFilterType = 0;
  return parameters;
}

NavigationWorld::NavigationWorld(Scene& scene_) : scene(scene_), crowd(std::make_unique<NavigationCrowd>()) {
  agents.reserve(static_cast<size_t>(reservedAgents));
}

NavigationWorld::~NavigationWorld() {
  // Agents kept across scene loads may outlive this world: leave them detached.
  for (NavMeshAgent* agent : agents) {
    agent->world = nullptr;
    agent->crowdIndex = -1;
  }
}

NavMeshBuildResult NavigationWorld::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  sceneFloors.reset();
  rebuildWait = -1.0f;
  NavMeshBuildResult result = mesh.Build(geometry, settings);
  RebuildCrowd(std::max(reservedAgents, crowd->capacity));
  return result;
}

NavMeshBuildResult NavigationWorld::BuildFromScene(std::vector<NavFloor> floors, const NavMeshBuildSettings& settings) {
  NavMeshGeometry geometry;
  geometry.floors = floors;
  for (const NavObstacle* obstacle : scene.App().FindObjectsOfType<NavObstacle>()) {
    if (&obstacle->GetScene() == &scene && obstacle->Enabled()) obstacle->AppendAreas(geometry.obstacles);
  }
  NavMeshBuildResult result = Build(geometry, settings);
  sceneFloors = std::move(floors);
  sceneSettings = settings;
  return result;
}

void NavigationWorld::ObstaclesChanged() {
  if (sceneFloors) rebuildWait = ObstacleSettleSeconds;
}

void NavigationWorld::ReserveAgents(int32_t count) {
  if (count <= reservedAgents) return;
  reservedAgents = count;
  agents.reserve(static_cast<size_t>(count));
  if (mesh.IsBuilt() && crowd->capacity < count) RebuildCrowd(count);
}

int32_t NavigationWorld::ActiveAgentCount() const {
  return static_cast<int32_t>(std::count_if(agents.begin(), agents.end(), [](const NavMeshAgent* a) { return a->crowdIndex >= 0; }));
}

void NavigationWorld::RebuildCrowd(int32_t capacity) {
  for (NavMeshAgent* agent : agents) agent->crowdIndex = -1;
  crowd = std::make_unique<NavigationCrowd>();
  if (!mesh.IsBuilt()) return;
  crowd->crowd = dtAllocCrowd();
  if (!crowd->crowd || !crowd->crowd->init(capacity, MaxAgentRadius, mesh.Data()->mesh)) {
    Log::Error("Navigation crowd for {0} agents could not be set up", capacity);
    dtFreeCrowd(crowd->crowd);
    crowd->crowd = nullptr;
    return;
  }
  crowd->capacity = capacity;
  SetUpAvoidance(*crowd->crowd);
  dtQueryFilter* filter = crowd->crowd->getEditableFilter(0);
  filter->setIncludeFlags(WalkablePolygonFlag);
  filter->setExcludeFlags(0);
  // Index loop: placing may grow (and so rebuild) the crowd again, which places everyone.
  for (size_t i = 0; i < agents.size(); ++i) {
    NavMeshAgent& agent = *agents[i];
    if (agent.crowdIndex >= 0) continue;
    if (!Place(agent, agent.GetTransform().Position())) continue;
    if (agent.hasDestination && !agent.arrived) agent.RequestDestination(agent.destination);
  }
}

void NavigationWorld::Register(NavMeshAgent& agent) {
  agent.world = this;
  agent.hasDestination = false;
  agent.arrived = false;
  agent.crowdIndex = -1;
  agents.push_back(&agent);
  if (mesh.IsBuilt()) Place(agent, agent.GetTransform().Position());
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
  RemoveFromCrowd(agent);
  agents.erase(std::remove(agents.begin(), agents.end(), &agent), agents.end());
  agent.world = nullptr;
  agent.hasDestination = false;
  agent.arrived = false;
}

void NavigationWorld::RemoveFromCrowd(NavMeshAgent& agent) {
  if (agent.crowdIndex >= 0 && crowd->crowd) crowd->crowd->removeAgent(agent.crowdIndex);
  agent.crowdIndex = -1;
}

bool NavigationWorld::Place(NavMeshAgent& agent, Vector3 position) {
  if (!crowd->crowd) return false;
  dtPolyRef polygon = 0;
  Vector3 onMesh;
  if (!mesh.Data()->FindNearest(position, PlacementReach, polygon, onMesh)) return false;
  RemoveFromCrowd(agent);
  const float at[3] = {onMesh.x, onMesh.y, onMesh.z};
  const dtCrowdAgentParams parameters = NavigationCrowd::Parameters(agent);
  int index = crowd->crowd->addAgent(at, &parameters);
  if (index < 0) {
    RebuildCrowd(crowd->capacity * 2);  // Places this agent too.
    return agent.crowdIndex >= 0;
  }
  agent.crowdIndex = index;
  Transform& transform = agent.GetTransform();
  transform.SetPosition({onMesh.x, transform.Position().y, onMesh.z});
  agent.placedPosition = transform.Position();
  agent.remainingStep = ~0ull;
  return true;
}

void NavigationWorld::OnFixedStep(float fixedDeltaTime) {
  ++stepCount;
  if (rebuildWait >= 0.0f && (rebuildWait -= fixedDeltaTime) < 0.0f && sceneFloors) {
    const NavMeshBuildResult result = BuildFromScene(*sceneFloors, sceneSettings);
    if (!result.succeeded) Log::Error("The navigation mesh could not be built again: {0}", result.error);
  }
  if (!crowd->crowd) return;
  // Game code may have moved an agent's transform (a spawn point, a seat): the agent goes there.
  for (size_t i = 0; i < agents.size(); ++i) {
    NavMeshAgent& agent = *agents[i];
    if (agent.crowdIndex < 0) continue;
    const Vector3 at = agent.GetTransform().Position();
    if (std::fabs(at.x - agent.placedPosition.x) <= MovedTolerance &&
        std::fabs(at.z - agent.placedPosition.z) <= MovedTolerance) {
      continue;
    }
    if (Place(agent, at) && agent.hasDestination && !agent.arrived) agent.RequestDestination(agent.destination);
  }
  crowd->crowd->update(fixedDeltaTime, nullptr);
  for (NavMeshAgent* agent : agents) {
    if (agent->crowdIndex < 0) continue;
    FollowCrowd(*agent, fixedDeltaTime);
    CheckArrival(*agent, fixedDeltaTime);
  }
}

void NavigationWorld::FollowCrowd(NavMeshAgent& agent, float fixedDeltaTime) {
  const dtCrowdAgent& walker = *crowd->crowd->getAgent(agent.crowdIndex);
  Transform& transform = agent.GetTransform();
  const Vector3 current = transform.Position();
  transform.SetPosition({walker.npos[0], current.y, walker.npos[2]});
  agent.placedPosition = transform.Position();

  const Vector3 heading{walker.vel[0], 0.0f, walker.vel[2]};
  if (!agent.updateRotation || heading.SqrMagnitude() < TurnMinimumSpeed * TurnMinimumSpeed) return;
  const Quaternion from = transform.Rotation();
  const Quaternion to = Quaternion::LookRotation(heading, Vector3::Up());
  const float angle = Quaternion::Angle(from, to);
  const float step = agent.angularSpeed * fixedDeltaTime;
  transform.SetRotation(angle <= step ? to : Quaternion::Slerp(from, to, step / angle));
}

void NavigationWorld::BreakJam(NavMeshAgent& agent, const dtCrowdAgent& walker, float fixedDeltaTime) {
  // Avoidance can hold a walker for good where standing agents (customers at their spots) close a
  // corridor; it then walks through them, as agents' bodies pass through each other anyway.
  bool passing = agent.passThroughLeft > 0.0f;
  if (passing) {
    agent.passThroughLeft -= fixedDeltaTime;
    passing = agent.passThroughLeft > 0.0f;
  } else if (!agent.isStopped && !agent.finalApproach &&
             std::hypot(walker.npos[0] - agent.jamFrom.x, walker.npos[2] - agent.jamFrom.z) <
                 JamSpeedShare * agent.speed * JamSeconds) {
    // Net headway, not speed: a walker pressed against standing agents jitters to and fro at
    // speeds that would never count as held.
    agent.jammedFor += fixedDeltaTime;
    if (agent.jammedFor > JamSeconds) {
      agent.passThroughLeft = PassThroughSeconds;
      passing = true;
    }
  } else {
    agent.jammedFor = 0.0f;
    agent.jamFrom = {walker.npos[0], walker.npos[1], walker.npos[2]};
  }
  if (passing != agent.passingThrough) {
    agent.passingThrough = passing;
    agent.jammedFor = 0.0f;
    agent.PushParameters();
  }
}

void NavigationWorld::CheckArrival(NavMeshAgent& agent, float fixedDeltaTime) {
  dtCrowdAgent& walker = *crowd->crowd->getEditableAgent(agent.crowdIndex);
  if (walker.targetState == DT_CROWDAGENT_TARGET_FAILED && agent.hasDestination && !agent.failureReported) {
    agent.failureReported = true;
    Log::Error("NavMeshAgent on '{0}' found no path to ({1}, {2}, {3})", agent.GetGameObject().Name(),
               agent.destination.x, agent.destination.y, agent.destination.z);
    return;
  }
  if (!agent.hasDestination || agent.arrived || walker.targetState != DT_CROWDAGENT_TARGET_VALID) return;
  const float straight = FloorDistance(walker.npos, walker.corridor.getTarget());
  // The last stretch goes without avoidance and separation: avoidance keeps an agent a radius
  // away from mesh edges (a spot next to a counter, a target snapped out of an obstacle), and
  // separation from agents up to 12 radii away balances the slowing pull of the target, so
  // either would leave the agent hovering short of it for good.
  const bool finalApproach = straight < FinalApproachRadii * std::max(agent.radius, 0.1f);
  if (finalApproach != agent.finalApproach) {
    agent.finalApproach = finalApproach;
    agent.PushParameters();
  }
  BreakJam(agent, walker, fixedDeltaTime);
  const float reach = std::max(agent.stoppingDistance, ArrivalTolerance);
  // The walk left is never shorter than the straight line: most steps end here.
  if (straight > reach) return;
  const float remaining = agent.PathDistance();
  if (remaining > reach) return;
  crowd->crowd->resetMoveTarget(agent.crowdIndex);
  for (float* vector : {walker.vel, walker.nvel, walker.dvel}) vector[0] = vector[1] = vector[2] = 0.0f;
  agent.arrived = true;
  agent.arrivalRemaining = remaining < ArrivalTolerance ? 0.0f : remaining;
}

}  // namespace Engine
