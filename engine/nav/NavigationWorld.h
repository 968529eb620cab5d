#pragma once
// The navigation of one scene: its mesh and one crowd of agents walking on it.
//
// Design:
// - Each fixed step (phase 100, before physics looks for trigger contacts): agents whose
//   transform was moved by game code are put there, the crowd steps once, then every agent's
//   transform follows its crowd agent (x and z; the height stays) and turns towards where it
//   walks unless told not to.
// - The crowd never says an agent has arrived. The step does: once the distance left along
//   the path is at most the stopping distance (or within 5 cm), the agent is stopped
//   and its velocity reads exactly zero. NavMeshAgent::HasArrived applies the game's rule.
// - Agents enabled before the mesh exists wait, and join the crowd when it is built; a rebuild
//   puts every agent back on the new mesh and sends it on to its destination again.
// - The crowd has room for a number of agents (ReserveAgents) and doubles when more join.
// - Avoidance keeps walkers apart, but a walker it has held still for 1.5 s (standing agents
//   closing a corridor) walks through the others for 3 s.
// - A mesh built from the scene is built again, from the same floors, when a NavObstacle comes
//   or goes: ObstacleSettleSeconds after the last change, so a wall or table popping in at a
//   growing scale is cut out at its full size, and a burst of changes builds once.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"

struct dtCrowdAgent;

namespace Engine {

class NavMeshAgent;
struct NavigationCrowd;

class NavigationWorld final : public SceneService {
 public:
  explicit NavigationWorld(Scene& scene);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  int32_t PhaseOrder() const override { return 100; }
  void OnFixedStep(float fixedDeltaTime) override;

  /// Builds the scene's mesh from explicit geometry and puts the enabled agents on it.
  NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
  /// Builds from the given floors and the colliders of every active NavObstacle in this scene,
  /// and keeps the floors for rebuilding when obstacles change.
  NavMeshBuildResult BuildFromScene(std::vector<NavFloor> floors, const NavMeshBuildSettings& settings = {});
  /// A NavObstacle was enabled or disabled: a scene-built mesh is built again once it settles.
  void ObstaclesChanged();
  /// A rebuild is waiting for the obstacles to settle.
  bool IsRebuildPending() const { return rebuildWait >= 0.0f; }
  static constexpr float ObstacleSettleSeconds = 1.0f;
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
  /// A new crowd of the given room on the current mesh, with every agent placed again.
  void RebuildCrowd(int32_t capacity);
  void FollowCrowd(NavMeshAgent& agent, float fixedDeltaTime);
  void CheckArrival(NavMeshAgent& agent, float fixedDeltaTime);
  /// A walker that avoidance has held still for a while walks through the others for a while.
  void BreakJam(NavMeshAgent& agent, const dtCrowdAgent& walker, float fixedDeltaTime);

  Scene& scene;
  NavMesh mesh;
  /// The floors of the last BuildFromScene, and its settings; none after an explicit Build.
  std::optional<std::vector<NavFloor>> sceneFloors;
  NavMeshBuildSettings sceneSettings;
  float rebuildWait = -1.0f;  ///< Seconds until the pending rebuild; negative: none pending.
  std::unique_ptr<NavigationCrowd> crowd;
  std::vector<NavMeshAgent*> agents;  ///< Enabled agents, placed or waiting for a mesh.
  int32_t reservedAgents = 64;
  uint64_t stepCount = 0;
};

}  // namespace Engine
