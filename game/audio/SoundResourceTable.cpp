/*
 * Turns authored key and clip pairs into lookup maps and offers them to the sound manager.
 * FillFromLibrary only fills the resource arrays, so it has to run before Start, which builds the
 * maps from them and registers the table. Lookups read the maps alone, and OnDestroy gives back
 * the ids that Start recorded.
 */
#include "game/audio/SoundResourceTable.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/shell/GlobalManagerTable.h"

namespace Tavrin {

namespace {
bool FillResources(const Engine::AudioClipLibrary& library, const std::vector<SoundClipName>& names,
                   std::vector<SoundResource>& resources) {
  bool complete = true;
  resources.clear();
  resources.reserve(names.size());
  for (const SoundClipName& name : names) {
    auto clip = library.Find(name.clipName);
    // One missing clip does not end the loop, so a single run reports each missing name and still
    // keeps the clips that were found.
    if (!clip) {
      Engine::Log::Error("Sound table: no clip named \"{0}\" for key \"{1}\"", name.clipName, name.key);
      complete = false;
      continue;
    }
    resources.push_back({name.key, std::move(clip)});
  }
  return complete;
}
}  // namespace

bool SoundResourceTable::FillFromLibrary(const Engine::AudioClipLibrary& library, const std::vector<SoundClipName>& sfx,
                                         const std::vector<SoundClipName>& bgm) {
  // Both results are computed before they are combined; calling inside the && would skip the music
  // whenever an effect was missing.
  const bool sfxComplete = FillResources(library, sfx, sfxResources);
  const bool bgmComplete = FillResources(library, bgm, bgmResources);
  return sfxComplete && bgmComplete;
}

std::shared_ptr<const Engine::AudioClip> SoundResourceTable::GetSFXClip(std::string_view key) const {
  const auto found = sfxList.find(key);
  return found != sfxList.end() ? found->second : nullptr;
}

std::shared_ptr<const Engine::AudioClip> SoundResourceTable::GetBGMClip(std::string_view key) const {
  const auto found = bgmList.find(key);
  return found != bgmList.end() ? found->second : nullptr;
}

void SoundResourceTable::BuildList(const std::vector<SoundResource>& resources, ClipMap& list, std::string_view kind,
                                   const std::string& owner) {
  list.clear();
  for (const SoundResource& resource : resources) {
    if (!resource.audio) {
      Engine::Log::Error("Sound table {0}: {1} key \"{2}\" has no clip", owner, kind, resource.key);
      continue;
    }
    // Since emplace leaves an existing entry alone, the first clip survives and the false result
    // reveals the duplicate.
    if (!list.emplace(resource.key, resource.audio).second) {
      Engine::Log::Error("Sound table {0}: {1} key \"{2}\" is given twice; the first clip is kept", owner, kind,
                         resource.key);
    }
  }
}

void SoundResourceTable::RebuildLists() {
  const std::string& owner = GetGameObject().Name();
  BuildList(sfxResources, sfxList, "effect", owner);
  BuildList(bgmResources, bgmList, "music", owner);
}

void SoundResourceTable::Start() {
  // A table without ids builds no maps either, so its lookups return null.
  if (soundFolderArray.empty()) return;
  RebuildLists();
  Manager::GlobalSoundManager* manager = GlobalManagerTable::GlobalSoundManager();
  if (!manager) {
    Engine::Log::Error("Sound table {0}: no sound manager to register with", GetGameObject().Name());
    return;
  }
  for (const std::string& id : soundFolderArray) {
    // AddSoundTable gives no sign when it refuses an id, so the check is made here first.
    // Recording a refused id would let OnDestroy remove another table's registration. An id
    // repeated in the array is also skipped the second time.
    if (id.empty() || manager->FindSoundTable(id)) continue;
    manager->AddSoundTable(id, *this);
    registeredIds.push_back(id);
  }
}

void SoundResourceTable::OnDestroy() {
  Manager::GlobalSoundManager* manager = GlobalManagerTable::GlobalSoundManager();
  if (!manager) return;
  for (const std::string& id : registeredIds) manager->RemoveSoundTable(id);
  registeredIds.clear();
}

}  // namespace Tavrin
