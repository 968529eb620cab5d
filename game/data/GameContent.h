#pragma once
// The authored data of the game, read and checked once at start-up and kept for the run (a
// run-wide service): item and agent definitions, and the sound lists. The balance configuration is installed as the
// ConfigDataObject instance at the same time.
#include <string>
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetLibrary.h"
#include "game/data/DataAssets.h"
#include "game/data/ObjectData.h"

namespace Tavrin {

/// A sound key and the clip (assets/Sounds/<clip>.wav) that plays it.
struct SoundClipEntry {
  std::string key;
  std::string clip;
};

struct GameContent {
  std::vector<ObjectData> objectDatas;
  std::vector<ScriptableAIData> aiDatas;
  std::vector<SoundClipEntry> musicClips;   ///< Data/SoundResources "bgm".
  std::vector<SoundClipEntry> effectClips;  ///< Data/SoundResources "sfx".
};

/// Reads the configuration and every definition; installs the configuration as the
/// ConfigDataObject instance. Problems go to errors (the caller refuses to start on any).
GameContent LoadGameContent(Engine::AssetLibrary& assets, const KnownNames& names, Engine::AssetErrors& errors);

}  // namespace Tavrin
