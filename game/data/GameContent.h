#pragma once
// The authored data of the game, read and checked once at start-up and kept for the run (a
// run-wide service): item and agent definitions. The balance configuration is installed as the
// ConfigDataObject instance at the same time.
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetLibrary.h"
#include "game/data/DataAssets.h"
#include "game/data/ObjectData.h"

namespace Tavrin {

struct GameContent {
  std::vector<ObjectData> objectDatas;
  std::vector<ScriptableAIData> aiDatas;
};

/// Reads the configuration and every definition; installs the configuration as the
/// ConfigDataObject instance. Problems go to errors (the caller refuses to start on any).
GameContent LoadGameContent(Engine::AssetLibrary& assets, const KnownNames& names, Engine::AssetErrors& errors);

}  // namespace Tavrin
