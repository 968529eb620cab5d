#pragma once
// Reading a stage file (assets/Stages/<name>.json) into a StageDefinition, and the content check
// that every name it uses resolves and every number the game indexes with is in range.
#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetLibrary.h"
#include "game/stages/StageDefinition.h"

namespace Tavrin {

namespace Data {
class ConfigDataObject;
}

/// Reads the stage. Fields marked optional in the file format take the layouts' defaults; a
/// missing required field, a wrong type or an unknown name adds a message naming file and field.
StageDefinition ReadStageDefinition(const Engine::JsonAsset& asset, Engine::AssetErrors& errors);

/// The checks across the file: names resolve, table indices run from 0 without gaps, the coin
/// places' orders run from the start table count without gaps and each place advances them, staff
/// spawn spots cover the hire limit, the walkable areas are ones the navigation builds, the start
/// table count and the next-stage order are in range. Meant for a stage that read clean (the
/// reader's refusals would otherwise come back as their consequences); safe on any stage.
void CheckStageDefinition(const StageDefinition& stage, const Data::ConfigDataObject& config,
                          Engine::AssetErrors& errors);

/// The checks across the stage files: each stage popup has a slot for every stage (the later
/// slots coming soon), a stage has one price in every file, and every stage after the first can
/// earn money from its start.
void CheckStageList(const std::vector<StageDefinition>& stages, Engine::AssetErrors& errors);

}  // namespace Tavrin
