#pragma once
// Reading the authored data assets: the balance configuration, the item definitions and the
// agent definitions. Every problem is collected with its file and field; the game refuses to
// start when there is any.
#include <memory>
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/AssetReader.h"
#include "game/data/ConfigDataObject.h"
#include "game/data/ObjectData.h"

namespace Tavrin {

/// Names that authored data may refer to; an empty set means "not checked here".
struct KnownNames {
  Engine::NameSet templates;
  Engine::NameSet meshes;
  Engine::NameSet sprites;
};

std::unique_ptr<Data::ConfigDataObject> LoadConfigDataObject(Engine::AssetLibrary& assets, const KnownNames& names,
                                                             Engine::AssetErrors& errors);
/// Every item definition under Data/ObjectData, in file name order.
std::vector<ObjectData> LoadObjectDatas(Engine::AssetLibrary& assets, const KnownNames& names,
                                        Engine::AssetErrors& errors);
/// Every agent definition under Data/AIData, in file name order.
std::vector<ScriptableAIData> LoadScriptableAIDatas(Engine::AssetLibrary& assets, Engine::AssetErrors& errors);

}  // namespace Tavrin
