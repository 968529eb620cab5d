#pragma once
// The stages of the game, in stage order (the first one is build index 2).
#include <vector>

#include "game/stages/ShellScenes.h"

namespace Tavrin {

std::vector<StageScene> GameStages();

/// The first stage as built in code: shop floor, stock room, the first tables, a counter and
/// the first coin places. (The authored stage layout replaces it.)
void BuildStarterStage(Engine::Scene& scene);

}  // namespace Tavrin
