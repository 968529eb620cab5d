#pragma once
// The navigation of one scene: its mesh and one crowd of agents walking on it.
//
// Design:
// - Each fixed step (phase 100, before physics looks for trigger contacts): agents whose
//   transform was moved by game code are put there; every CrowdStepEvery-th step the crowd steps
//   over that many steps' time; then every agent's transform follows its crowd agent (x and z; the
//   height stays), a share of the way from where the crowd step found it each step so that it
//   moves every step, and turns towards where it walks unless told not to. Steering at a third of
//   the step rate (about 17 times a second) costs a third of steering every step (the crowd is
//   most of a busy store's simulation) and looks the same.
// - The crowd never says an agent has arrived. The step does: once the distance left along
//   the path is at most the stopping distance (or within 5 cm), the agent is stopped
//   and its velocity reads exactly zero. NavMeshAgent::HasArrived applies the game's rule.
// - Agents enabled before the mesh exists wait, and join the crowd when it is built; a rebuild
//   puts every agent back on the new mesh and sends it on to its destination again.
// - An agent with nowhere to go that has come to a halt rests: the crowd leaves it out of its
//   update (no steering, avoidance or moving along the mesh) while the walkers still avoid it. A
//   destination, a push, a move by game code or a walker bumping into it wakes it (so the crowd
//   can shove it aside, as it does any idle agent).
// - The crowd has room for a number of agents (ReserveAgents) and doubles when more join.
// - Avoidance keeps walkers apart, but a walker it has held still for 1.5 s (standing agents
//   closing a corridor) walks through the others for 3 s.
// - A mesh built from the scene is built again, from the same floors, when a NavObstacle comes
//   or goes: ObstacleSettleSeconds after the last change, so a wall or table popping in at a
//   growing scale is cut out at its full size, and a burst of changes builds once.
// - A stage's mesh (StartBuildFromScene) and every rebuild are built a phase per frame, so no
//   frame pays for a whole build; the agents keep the mesh they have meanwhile, and destinations
//   given while there is none yet are walked to once it is there.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"

struct dtCrowdAgent;

namespace Engine {

class NavMeshAgent;
class NavMeshBuild;
struct NavigationCrowd;

class NavigationWorld final : public SceneService {
 public:
  explicit NavigationWorld(Scene& scene);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  int32_t PhaseOrder() const override { return 100; }
  /// Moves a build under way on by one phase.
  void OnFrameBegin(float deltaTime) override;
  void OnFixedStep(float fixedDeltaTime) override;

  /// Builds the scene's mesh from explicit geometry and puts the enabled agents on it.
  NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
  /// Builds from the given floors and the colliders of every active NavObstacle in this scene,
  /// and keeps the floors for rebuilding when obstacles change.
  NavMeshBuildResult BuildFromScene(std::vector<NavFloor> floors, const NavMeshBuildSettings& settings = {});
  /// The same, built over the next frames (a failure logs its error line when it comes).
  void StartBuildFromScene(std::vector<NavFloor> floors, const NavMeshBuildSettings& settings = {});
  /// A mesh is being built over frames.
  bool IsBuilding() const { return build != nullptr; }
  /// A NavObstacle was enabled or disabled: a scene-built mesh is built again once it settles.
  void ObstaclesChanged();
  /// A rebuild is waiting for the obstacles to settle, or under way.
  bool IsRebuildPending() const { return rebuildWait >= 0.0f || build != nullptr; }
  static constexpr float ObstacleSettleSeconds = 1.0f;
  /// Fixed steps per crowd step.
  static constexpr uint64_t CrowdStepEvery = 3;
  const NavMesh& Mesh() const { return mesh; }

  /// Makes room for count agents up front, so enabling them later does not grow the crowd.
  void ReserveAgents(int32_t count);
  /// Agents walking on the mesh (enabled and placed).
  int32_t ActiveAgentCount() const;
  /// Fixed steps taken so far.
  uint64_t StepCount() const { return stepCount; }

 private:
  friend class NavMeshAgent;

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  /// Puts the agent on the mesh point nearest to position (it joins the crowd if needed);
  /// false when there is no mesh.
  bool Place(NavMeshAgent& agent, Vector3 position);
  void RemoveFromCrowd(NavMeshAgent& agent);
  /// The floors and the colliders of every active NavObstacle of this scene.
  NavMeshGeometry SceneGeometry(const std::vector<NavFloor>& floors) const;
  /// A new crowd of the given room on the current mesh, with every agent placed again.
  void RebuildCrowd(int32_t capacity);
  /// Moves the transform to progress (0..1] of the way from the crowd step's start to its end.
  void FollowCrowd(NavMeshAgent& agent, float fixedDeltaTime, float progress);
  void CheckArrival(NavMeshAgent& agent, float fixedDeltaTime);
  /// A walker that avoidance has held still for a while walks through the others for a while.
  void BreakJam(NavMeshAgent& agent, const dtCrowdAgent& walker, float fixedDeltaTime);
  /// Agents a walker touches are woken and kept awake for this step.
  void WakeTouched();
  /// An agent with no destination that has stopped, and that nobody touches, leaves the crowd's
  /// update.
  void RestIfStill(NavMeshAgent& agent);
  /// A resting agent takes part in the crowd's update again.
  void Wake(NavMeshAgent& agent);

  Scene& scene;
  NavMesh mesh;
  /// The floors of the last BuildFromScene, and its settings (those of any build under way);
  /// none after an explicit Build.
  std::optional<std::vector<NavFloor>> sceneFloors;
  NavMeshBuildSettings sceneSettings;
  float rebuildWait = -1.0f;            ///< Seconds until the pending rebuild; negative: none pending.
  std::unique_ptr<NavMeshBuild> build;  ///< Under way over frames; nullptr when none.
  std::unique_ptr<NavigationCrowd> crowd;
  std::vector<NavMeshAgent*> agents;  ///< Enabled agents, placed or waiting for a mesh.
  int32_t reservedAgents = 64;
  uint64_t stepCount = 0;
};

}  // namespace Engine
