#include "engine/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationCrowd.h"

namespace Engine {

namespace {

constexpr float MaxAgentRadius = 1.0f;      ///< Crowd neighbour grid; larger agents still work. [m]
constexpr float PlacementReach = 10000.0f;  ///< An agent anywhere is put on the nearest mesh point. [m]
/// Closer than this counts as there: the crowd itself stops an agent about 1 cm short. [m]
constexpr float ArrivalTolerance = 0.05f;
constexpr float TurnMinimumSpeed = 0.1f;  ///< Slower agents keep their facing. [m/s]
constexpr float MovedTolerance = 1e-4f;   ///< Transform moves smaller than this are ignored. [m]
constexpr unsigned char AvoidanceQuality = 1;
constexpr float FinalApproachRadii = 2.0f;  ///< Distance, in agent radii, of the final approach.
/// An agent that has come less than this share of its speed's way in JamSeconds walks through
/// the others for PassThroughSeconds.
constexpr float JamSpeedShare = 0.1f;
constexpr float JamSeconds = 1.5f;
constexpr float PassThroughSeconds = 3.0f;
/// An agent with no destination slower than this has come to a halt. [m/s]
constexpr float RestSpeed = 1e-3f;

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
  // Neighbours and walls within 8 radii steer (12 cost a third more and steered no better);
  // the crowd's boundary and neighbour searches grow with this range.
  parameters.collisionQueryRange = std::max(agent.radius, 0.1f) * 8.0f;
  parameters.pathOptimizationRange = std::max(agent.radius, 0.1f) * 30.0f;
  parameters.separationWeight = 2.0f;
  parameters.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // Avoidance samples velocities against the agents and mesh edges around; with nobody near, the
  // corridor's corners steer alone (the mesh is already eroded by the agents' radius).
  if (!agent.finalApproach && !agent.passingThrough && agent.crowded) {
    parameters.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  }
  parameters.obstacleAvoidanceType = AvoidanceQuality;
  parameters.queryFilterType = 0;
  parameters.userData = const_cast<NavMeshAgent*>(&agent);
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
  build.reset();
  NavMeshBuildResult result = mesh.Build(geometry, settings);
  RebuildCrowd(std::max(reservedAgents, crowd->capacity));
  return result;
}

NavMeshGeometry NavigationWorld::SceneGeometry(const std::vector<NavFloor>& floors) const {
  NavMeshGeometry geometry;
  geometry.floors = floors;
  for (const NavObstacle* obstacle : scene.App().FindObjectsOfType<NavObstacle>()) {
    if (&obstacle->GetScene() == &scene && obstacle->Enabled()) obstacle->AppendAreas(geometry.obstacles);
  }
  return geometry;
}

NavMeshBuildResult NavigationWorld::BuildFromScene(std::vector<NavFloor> floors, const NavMeshBuildSettings& settings) {
  NavMeshBuildResult result = Build(SceneGeometry(floors), settings);
  sceneFloors = std::move(floors);
  sceneSettings = settings;
  return result;
}

void NavigationWorld::StartBuildFromScene(std::vector<NavFloor> floors, const NavMeshBuildSettings& settings) {
  build = std::make_unique<NavMeshBuild>(SceneGeometry(floors), settings);
  sceneFloors = std::move(floors);
  sceneSettings = settings;
  rebuildWait = -1.0f;
}

void NavigationWorld::OnFrameBegin(float deltaTime) {
  (void)deltaTime;
  if (!build || build->Step()) return;
  // A failed rebuild keeps the mesh the agents walk on; its error line is logged already.
  if (build->Result().succeeded) {
    mesh.Adopt(build->TakeData(), sceneSettings);
    RebuildCrowd(std::max(reservedAgents, crowd->capacity));
  }
  build.reset();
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
  return static_cast<int32_t>(
      std::count_if(agents.begin(), agents.end(), [](const NavMeshAgent* a) { return a->crowdIndex >= 0; }));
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
  agent.resting = false;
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
  agent.resting = false;
  agent.crowdFrom = onMesh;
  Transform& transform = agent.GetTransform();
  transform.SetPosition({onMesh.x, transform.Position().y, onMesh.z});
  agent.placedPosition = transform.Position();
  agent.remainingStep = ~0ull;
  return true;
}

void NavigationWorld::OnFixedStep(float fixedDeltaTime) {
  ++stepCount;
  if (rebuildWait >= 0.0f && (rebuildWait -= fixedDeltaTime) < 0.0f && sceneFloors) {
    build = std::make_unique<NavMeshBuild>(SceneGeometry(*sceneFloors), sceneSettings);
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
  const uint64_t phase = stepCount % CrowdStepEvery;  // 0: the crowd steps now.
  const float crowdSeconds = fixedDeltaTime * static_cast<float>(CrowdStepEvery);
  if (phase == 0) {
    for (NavMeshAgent* agent : agents) {
      if (agent->crowdIndex < 0 || agent->resting) continue;
      const float* at = crowd->crowd->getAgent(agent->crowdIndex)->npos;
      agent->crowdFrom = {at[0], at[1], at[2]};
    }
    crowd->crowd->update(crowdSeconds, nullptr);
    WakeTouched();
  }
  const float progress = static_cast<float>(phase + 1) / static_cast<float>(CrowdStepEvery);
  for (NavMeshAgent* agent : agents) {
    if (agent->crowdIndex < 0 || agent->resting) continue;
    FollowCrowd(*agent, fixedDeltaTime, progress);
    if (phase != 0) continue;
    CheckArrival(*agent, crowdSeconds);
    RestIfStill(*agent);
  }
}

void NavigationWorld::WakeTouched() {
  for (const NavMeshAgent* agent : agents) {
    // Only walkers on their way: idle agents standing side by side would keep each other awake.
    if (agent->crowdIndex < 0 || agent->resting || !agent->hasDestination || agent->arrived) continue;
    const dtCrowdAgent& walker = *crowd->crowd->getAgent(agent->crowdIndex);
    for (int i = 0; i < walker.nneis; ++i) {
      const dtCrowdAgent& other = *crowd->crowd->getAgent(walker.neis[i].idx);
      const float reach = walker.params.radius + other.params.radius;
      if (walker.neis[i].dist > reach * reach) continue;  // Squared distances.
      auto* touched = static_cast<NavMeshAgent*>(other.params.userData);
      touched->touchedStep = stepCount;
      Wake(*touched);
    }
  }
}

void NavigationWorld::RestIfStill(NavMeshAgent& agent) {
  if ((agent.hasDestination && !agent.arrived) || agent.touchedStep == stepCount) return;
  dtCrowdAgent& walker = *crowd->crowd->getEditableAgent(agent.crowdIndex);
  if (walker.state != DT_CROWDAGENT_STATE_WALKING || walker.targetState != DT_CROWDAGENT_TARGET_NONE) return;
  const float* velocity = walker.vel;
  if (velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2] > RestSpeed * RestSpeed) return;
  // An invalid state keeps it on the crowd's grid (the walkers avoid it) and out of every step.
  for (float* vector : {walker.vel, walker.nvel, walker.dvel}) vector[0] = vector[1] = vector[2] = 0.0f;
  walker.state = DT_CROWDAGENT_STATE_INVALID;
  agent.resting = true;
  // Its transform may be short of the crowd position (steps move it a share of the way).
  Transform& transform = agent.GetTransform();
  transform.SetPosition({walker.npos[0], transform.Position().y, walker.npos[2]});
  agent.placedPosition = transform.Position();
}

void NavigationWorld::Wake(NavMeshAgent& agent) {
  if (!agent.resting) return;
  agent.resting = false;
  if (agent.crowdIndex >= 0 && crowd->crowd)
    crowd->crowd->getEditableAgent(agent.crowdIndex)->state = DT_CROWDAGENT_STATE_WALKING;
}

void NavigationWorld::FollowCrowd(NavMeshAgent& agent, float fixedDeltaTime, float progress) {
  const dtCrowdAgent& walker = *crowd->crowd->getAgent(agent.crowdIndex);
  Transform& transform = agent.GetTransform();
  const Vector3 current = transform.Position();
  const float x = agent.crowdFrom.x + (walker.npos[0] - agent.crowdFrom.x) * progress;
  const float z = agent.crowdFrom.z + (walker.npos[2] - agent.crowdFrom.z) * progress;
  transform.SetPosition({x, current.y, z});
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
  const bool crowded = walker.nneis > 0;
  if (finalApproach != agent.finalApproach || crowded != agent.crowded) {
    agent.finalApproach = finalApproach;
    agent.crowded = crowded;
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
  // A crowd step covers more than one fixed step: an agent at speed may have gone most of a step
  // past its stopping distance. It stands where its step crossed it instead.
  const Vector3 target = agent.destination;
  const Vector3 from{agent.crowdFrom.x, target.y, agent.crowdFrom.z};
  const Vector3 to{walker.npos[0], target.y, walker.npos[2]};
  if (agent.stoppingDistance <= ArrivalTolerance || Vector3::Distance(from, target) <= reach) return;
  // The first point of from -> to at reach from the target: |from + t d - target| = reach.
  const Vector3 d = to - from;
  const Vector3 f = from - target;
  const float a = Vector3::Dot(d, d);
  const float b = 2.0f * Vector3::Dot(f, d);
  const float c = Vector3::Dot(f, f) - reach * reach;
  const float discriminant = b * b - 4.0f * a * c;
  if (a <= 0.0f || discriminant < 0.0f) return;
  const float t = std::clamp((-b - std::sqrt(discriminant)) / (2.0f * a), 0.0f, 1.0f);
  const Vector3 stop = from + d * t;
  if (Place(agent, {stop.x, walker.npos[1], stop.z}))
    agent.arrivalRemaining = std::min(reach, remaining + (1.0f - t) * std::sqrt(a));
}

}  // namespace Engine
