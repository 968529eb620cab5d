#include "game/stages/GameStages.h"

#include "game/stages/StageDefinitionReader.h"
#include "game/stages/StageSceneBuilder.h"

namespace Tavrin {

StageContent LoadStageContent(Engine::AssetLibrary& assets, const Data::ConfigDataObject& config,
                              Engine::AssetErrors& errors) {
  StageContent content;
  Engine::JsonAssetList files = assets.LoadAll("Stages");
  errors.AddAll(files.errors);
  for (const Engine::JsonAsset& file : files.assets) {
    const size_t before = errors.Count();
    StageDefinition stage = ReadStageDefinition(file, errors);
    // A field the reader refused would come back from the check as its consequences.
    if (errors.Count() == before) CheckStageDefinition(stage, config, errors);
    content.stages.push_back(std::move(stage));
  }
  // A file that could not be read is still a stage the slots may count on.
  const size_t stageCount = content.stages.size() + files.errors.size();
  for (const StageDefinition& stage : content.stages) CheckStageSlots(stage, stageCount, errors);
  if (content.stages.empty() && files.errors.empty()) errors.Add(assets.Label("Stages") + ": no stage files");
  return content;
}

std::vector<StageScene> GameStages(const StageContent& content) {
  std::vector<StageScene> scenes;
  for (const StageDefinition& stage : content.stages) {
    scenes.push_back({stage.name, [&stage](Engine::Scene& scene) { BuildStageScene(scene, stage); }});
  }
  return scenes;
}

}  // namespace Tavrin
