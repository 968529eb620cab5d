#pragma once
// The stages of the game, read from assets/Stages/ (one file per stage, in file name order: the
// first one is build index 2), kept for the run as a run-wide service.
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetLibrary.h"
#include "game/stages/ShellScenes.h"
#include "game/stages/StageDefinition.h"

namespace Tavrin {

namespace Data {
class ConfigDataObject;
}

struct StageContent {
  std::vector<StageDefinition> stages;
};

/// Reads and checks every stage file; problems go to errors (the caller refuses to start on any).
StageContent LoadStageContent(Engine::AssetLibrary& assets, const Data::ConfigDataObject& config,
                              Engine::AssetErrors& errors);

/// One scene per stage, each built from its definition (content must outlive the scenes).
std::vector<StageScene> GameStages(const StageContent& content);

}  // namespace Tavrin
