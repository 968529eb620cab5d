#pragma once
// A sound clip: a name, a length, and what a backend needs to play it. Clips are shared
// (std::shared_ptr) between the library, sound tables and sources, and belong to the backend
// that loaded them.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
 public:
  AudioClip(std::string name_, float lengthSeconds_, int32_t sampleRate_, int32_t channels_)
      : name(std::move(name_)), lengthSeconds(lengthSeconds_), sampleRate(sampleRate_), channels(channels_) {}

  const std::string& Name() const { return name; }
  /// Seconds of sound at pitch 1.
  float Length() const { return lengthSeconds; }
  int32_t SampleRate() const { return sampleRate; }
  int32_t Channels() const { return channels; }

  /// Interleaved 16-bit samples, kept by backends that decode themselves (empty otherwise).
  std::vector<int16_t> samples;
  /// The backend's own reference to its copy of the sound; 0 for none.
  uint32_t backendId = 0;

 private:
  std::string name;
  float lengthSeconds;
  int32_t sampleRate;
  int32_t channels;
};

}  // namespace Engine
