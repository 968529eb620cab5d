#include "game/stages/GameStages.h"

#include "game/stages/StageDefinitionReader.h"
#include "game/stages/StageSceneBuilder.h"

namespace Tavrin {

StageContent LoadStageContent(Engine::AssetLibrary& assets, const Data::ConfigDataObject& config,
                              Engine::AssetErrors& errors) {
  StageContent content;
  const size_t errorsBefore = errors.Count();
  Engine::JsonAssetList files = assets.LoadAll("Stages");
  errors.AddAll(files.errors);
  for (const Engine::JsonAsset& file : files.assets) {
    const size_t before = errors.Count();
    StageDefinition stage = ReadStageDefinition(file, errors);
    // A field the reader refused would come back from the check as its consequences.
    if (errors.Count() == before) CheckStageDefinition(stage, config, errors);
    content.stages.push_back(std::move(stage));
  }
  // Across the files, once each reads and checks clean: a fault in one file is named once, not again as a
  // mismatch between the files.
  if (errors.Count() == errorsBefore) CheckStageList(content.stages, errors);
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
