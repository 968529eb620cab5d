#pragma once
// A scene's keyed sound clips. While it exists it is registered with the sound manager under
// each id of soundFolderArray; the manager looks keys up in its tables in registration order.
// - The key maps are rebuilt from the resource arrays when the table first runs (Start); a key
//   authored twice keeps its first clip and is reported once.
// - A table registers only ids nobody holds yet and, when destroyed, removes only the ids it
//   holds itself, so a second table with a taken id cannot unregister the first one.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/audio/SoundResource.h"

namespace Engine {
class AudioClipLibrary;
}

namespace Tavrin {

class SoundResourceTable : public Engine::Component {
 public:
  // Editor-set.
  std::vector<std::string> soundFolderArray;  ///< Ids the table registers under.
  std::vector<SoundResource> sfxResources;
  std::vector<SoundResource> bgmResources;

  /// Fills the resource arrays from clip names in a clip library, replacing what they held.
  /// A clip the library lacks is reported by key and name and left out; false when any was.
  [[nodiscard]] bool FillFromLibrary(const Engine::AudioClipLibrary& library, const std::vector<SoundClipName>& sfx,
                                     const std::vector<SoundClipName>& bgm);

  /// The clip under key, or nullptr.
  std::shared_ptr<const Engine::AudioClip> GetSFXClip(std::string_view key) const;
  std::shared_ptr<const Engine::AudioClip> GetBGMClip(std::string_view key) const;

  void Start() override;
  void OnDestroy() override;

 private:
  using ClipMap = std::map<std::string, std::shared_ptr<const Engine::AudioClip>, std::less<>>;

  void RebuildLists();
  static void BuildList(const std::vector<SoundResource>& resources, ClipMap& list, std::string_view kind,
                        const std::string& owner);

  ClipMap sfxList;
  ClipMap bgmList;
  std::vector<std::string> registeredIds;  ///< The ids this table holds in the manager.
};

}  // namespace Tavrin
