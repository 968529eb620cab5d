/*
 * Keeps a list of loaded clips in which each name occurs once. LoadFolder gathers and sorts the
 * files and passes them to Load, which asks the backend to decode them; Add takes a ready clip
 * instead. Both check the name through Find before they append.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace Engine {

namespace {

bool IsSoundFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".wav" || extension == ".ogg";
}

}  // namespace

AudioClipLibrary::AudioClipLibrary(AudioBackend& backend_) : backend(backend_) {}

int32_t AudioClipLibrary::LoadFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && IsSoundFile(it->path())) files.push_back(it->path());
  }
  // A listing that fails ends the call before any file is loaded, even if some had been gathered.
  if (error) {
    Log::Error("Sound folder {0} cannot be read: {1}", folder.string(), error.message());
    return 0;
  }
  // Directory order is unspecified, so sorting makes the result repeatable. It also settles
  // clashes: "a.ogg" comes before "a.wav", and if it loads, the second file is refused because
  // both are called "a".
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  int32_t loaded = 0;
  for (const auto& file : files) loaded += Load(file.stem().string(), file) ? 1 : 0;
  return loaded;
}

bool AudioClipLibrary::Load(std::string name, const std::filesystem::path& path) {
  // Checked before the backend is called, so a taken name costs no decoding.
  if (Find(name)) {
    Log::Error("Sound {0}: the name '{1}' is already taken; the file is skipped", path.string(), name);
    return false;
  }
  ClipLoadResult result = backend.LoadClip(path, std::move(name));
  if (!result) {
    Log::Error("Sound cannot be loaded: {0}", result.error);  // The error names the file.
    return false;
  }
  // A clip together with an error text is a warning, so the clip is still kept.
  if (!result.error.empty()) Log::Error("Sound loaded with a problem: {0}", result.error);
  clips.push_back(std::move(result.clip));
  return true;
}

bool AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return false;
  if (Find(clip->Name())) {
    Log::Error("Sound '{0}' is already in the library", clip->Name());
    return false;
  }
  clips.push_back(std::move(clip));
  return true;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) const {
  for (const auto& clip : clips) {
    if (clip->Name() == name) return clip;
  }
  return nullptr;
}

}  // namespace Engine
