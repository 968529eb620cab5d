#pragma once
// The scenes around the stages: the start scene (build index 0) creates the run-wide objects
// and loads the splash; the splash (build index 1) shows the title and loads the first stage
// (build index 2). MakeSceneList puts them before the stage scenes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace Engine {
class Scene;
}

namespace Tavrin {

struct StageScene {
  std::string name;                          ///< Scene name; also the stage's entry in GlobalDataManager.scenes.
  std::function<void(Engine::Scene&)> build;  ///< Builds the stage's objects.
};

/// Start, splash, then the stages in stage order (the first stage is build index 2).
std::vector<Engine::SceneEntry> MakeSceneList(const std::vector<StageScene>& stages);

void BuildStartScene(Engine::Scene& scene, const std::vector<std::string>& stageNames);
void BuildSplashScene(Engine::Scene& scene);

}  // namespace Tavrin
