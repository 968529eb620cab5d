#pragma once
// Pieces every stage scene is assembled from: the stage managers, the floor and walls, the light,
// the main panel overlay. Stage builders (code or data) call these.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshGeometry.h"

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class Transform;
class Scene;
}  // namespace Engine

namespace Tavrin {

class InGameDataManager;
class InGameFlowManager;
class InGameMainPanel;

/// Builds the stage's navigation mesh from its floors and every active obstacle (walls and
/// furniture) over the scene's first frames (every object of the scene exists and is awake by
/// then).
/// The navigation builds it again by itself when a wall comes down or furniture appears.
class StageNavigation : public Engine::Component {
 public:
  std::vector<Engine::NavFloor> floors;
  void Start() override;
};

struct StageManagers {
  InGameDataManager& data;
  InGameFlowManager& flow;
};

/// The stage's managers on one object: input, scene data, flow, pool, routines, effects.
StageManagers BuildStageManagers(Engine::Scene& scene);
/// A flat floor of width (x) by depth (z) centred at center, in a tiled look.
Engine::GameObject& BuildFloor(Engine::Scene& scene, Engine::Vector3 center, Engine::Vector2 size, Engine::Color color,
                               Engine::Transform* parent = nullptr);
/// A static wall box (a solid body the player slides along) of the given size.
Engine::GameObject& BuildWall(Engine::Scene& scene, std::string name, Engine::Vector3 center, Engine::Vector3 size,
                              Engine::Color color, Engine::Transform* parent = nullptr);
/// A piece of furniture drawn as a rounded box (no body).
Engine::GameObject& BuildBlock(Engine::Scene& scene, std::string name, Engine::Vector3 center, Engine::Vector3 size,
                               Engine::Color color, Engine::Transform* parent = nullptr);
/// The sun of the stage.
void BuildLight(Engine::Scene& scene);
/// The overlay with the money counter, the settings button and the next-stage button.
InGameMainPanel& BuildMainPanel(Engine::Scene& scene);

}  // namespace Tavrin
