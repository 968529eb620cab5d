// Stage files: any text is read and checked without a crash, undefined behaviour or a runaway
// allocation, whatever its numbers, names and lists. Checked against the shipped configuration.
#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/json/JsonParse.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/DataAssets.h"
#include "game/stages/StageDefinitionReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Tavrin;
  static const std::unique_ptr<Data::ConfigDataObject> config = [] {
    Fuzz::SilenceLog();
    Engine::AssetLibrary shipped(Fuzz::ShippedAssets());
    Engine::AssetErrors errors;
    return LoadConfigDataObject(shipped, {}, errors);
  }();
  if (!config) return 0;
  Engine::JsonParseResult parsed = Engine::ParseJson(Fuzz::Text(data, size));
  if (!parsed.Ok()) return 0;
  Engine::JsonAsset asset{"Stages/fuzz", "fuzz", "assets/Stages/fuzz.json", std::move(parsed.value)};
  Engine::AssetErrors errors;
  const StageDefinition stage = ReadStageDefinition(asset, errors);
  CheckStageDefinition(stage, *config, errors);
  CheckStageList({stage}, errors);
  return 0;
}
