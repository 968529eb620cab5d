/*
 * Gathers the configuration, the definitions and the two sound lists in one pass, with the same
 * error collection handed to each step.
 */
#include "game/data/GameContent.h"

#include "engine/assets/AssetReader.h"
#include "game/data/ConfigDataObject.h"

namespace Tavrin {

GameContent LoadGameContent(Engine::AssetLibrary& assets, const KnownNames& names, Engine::AssetErrors& errors) {
  GameContent content;
  // The loader's result is handed on even when it is null, so errors must be checked before the
  // instance is used.
  Data::ConfigDataObject::SetInstance(LoadConfigDataObject(assets, names, errors));
  content.objectDatas = LoadObjectDatas(assets, names, errors);
  content.aiDatas = LoadScriptableAIDatas(assets, errors);
  const Engine::JsonAssetResult sounds = assets.Load("Data/SoundResources");
  // What was read so far is still returned, with both clip lists empty.
  if (!sounds.Ok()) {
    errors.Add(sounds.error);
    return content;
  }
  Engine::AssetReader reader(*sounds.asset, errors);
  for (auto [field, list] : {std::pair{"bgm", &content.musicClips}, std::pair{"sfx", &content.effectClips}}) {
    for (Engine::AssetReader& entry : reader.Objects(field)) list->push_back({entry.String("key"), entry.String("clip")});
  }
  return content;
}

}  // namespace Tavrin
