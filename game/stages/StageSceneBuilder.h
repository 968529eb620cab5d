#pragma once
// Builds a stage scene from its definition: managers, floors, walls and areas, the goods' road
// (shelves, tables, counters), offices, coin places with their targets, the street (spawner and
// exit), staff, the player with the camera rig, joystick and popups, and the tutorial.
namespace Engine {
class Scene;
}

namespace Tavrin {

struct StageDefinition;

void BuildStageScene(Engine::Scene& scene, const StageDefinition& stage);

}  // namespace Tavrin
