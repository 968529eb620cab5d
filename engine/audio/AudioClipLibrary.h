#pragma once
// The game's sound clips by name, loaded through an audio backend from a folder of WAV (and,
// with the SDL backend, OGG) files. A clip's name is its file name without the extension.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(AudioBackend& backend);

  /// Loads every .wav and .ogg file of a folder (not its sub-folders) in file-name order and
  /// returns how many were loaded. A file that cannot be read, or whose name is taken, is
  /// reported by name and skipped; the others still load.
  int32_t LoadFolder(const std::filesystem::path& folder);
  /// Loads one file under a name; false (and an error line) when it cannot be read or the name
  /// is taken.
  bool Load(std::string name, const std::filesystem::path& path);
  /// Adds a clip made elsewhere; false when its name is taken.
  bool Add(std::shared_ptr<const AudioClip> clip);

  /// The clip of a name, or nullptr.
  std::shared_ptr<const AudioClip> Find(std::string_view name) const;
  const std::vector<std::shared_ptr<const AudioClip>>& Clips() const { return clips; }
  AudioBackend& Backend() const { return backend; }

 private:
  AudioBackend& backend;
  std::vector<std::shared_ptr<const AudioClip>> clips;  ///< In load order.
};

}  // namespace Engine
