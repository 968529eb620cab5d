#pragma once
// Where sound goes: a backend loads clips and plays them on voices.
// - The headless backend plays nothing and keeps virtual playback time from the application
//   clock; the SDL_mixer backend (engine_audio_sdl) plays for real. Both report the position of a
//   voice as the real time since it started × pitch, wrapped at the clip's length when looping.
// - Loop and pitch are fixed when a voice starts; volume may change while it plays. A voice's
//   audible volume is its volume × the master volume.
// - A VoiceId stays safe to use after its voice has ended: it then reads as not playing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

struct VoiceId {
  uint32_t slot = 0;
  uint32_t generation = 0;  ///< 0 names no voice.
  explicit operator bool() const { return generation != 0; }
  bool operator==(const VoiceId&) const = default;
};

struct [[nodiscard]] ClipLoadResult {
  std::shared_ptr<AudioClip> clip;
  /// Names the file and what is wrong: why it failed when clip is empty, else a warning about
  /// the clip (a cut-short file loaded as far as it goes).
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;
  /// Reads a sound file (WAV; OGG where the backend decodes it) into a clip called name.
  virtual ClipLoadResult LoadClip(const std::filesystem::path& path, std::string name) = 0;
  /// A clip from interleaved 16-bit samples in memory.
  virtual ClipLoadResult CreateClip(std::string name, std::span<const int16_t> samples, int32_t sampleRate,
                                    int32_t channels) = 0;

  /// Starts a clip of this backend; an empty VoiceId when it cannot.
  virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Seconds into the clip; 0 once the voice has ended.
  virtual float PlaybackTime(VoiceId voice) const = 0;
  /// Volume 0..1 of a playing voice.
  virtual void SetVolume(VoiceId voice, float volume) = 0;

  /// Multiplies every voice's volume, 0..1.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;
};

}  // namespace Engine
