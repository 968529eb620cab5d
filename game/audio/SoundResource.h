#pragma once
// One keyed sound clip of a sound table's authored lists.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Tavrin {

struct SoundResource {
  std::string key;
  std::shared_ptr<const Engine::AudioClip> audio;
};

/// A sound key and the name of the clip it plays, as authored in code or data.
struct SoundClipName {
  std::string key;
  std::string clipName;
};

}  // namespace Tavrin
