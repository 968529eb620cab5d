#pragma once
// The real audio backend: SDL_mixer plays each voice on a mixer channel.
// - Opening: with no sound device SDL's default driver (ALSA) fails to open; the backend then
//   falls back to SDL's dummy driver, which plays into nothing, and says so once per run in a
//   debug line (a machine without sound is normal operation, which prints nothing).
// - Positions are measured with SDL's millisecond clock from the moment a voice starts, × pitch
//   (SDL_mixer plays every chunk at its own speed; pitch only scales the reported time).
// - Clips (WAV or OGG, decoded by SDL_mixer) stay loaded until the backend closes.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTable.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int32_t ChannelCount = 32;

  /// Opens the audio device (or the dummy driver); check IsOpen.
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool IsOpen() const { return open; }
  /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), or empty when closed.
  std::string_view DriverName() const;

  std::string_view Name() const override { return "SDL_mixer"; }
  ClipLoadResult LoadClip(const std::filesystem::path& path, std::string name) override;
  ClipLoadResult CreateClip(std::string name, std::span<const int16_t> samples, int32_t sampleRate,
                            int32_t channels) override;
  VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  float PlaybackTime(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return masterVolume; }

 private:
  ClipLoadResult Adopt(Mix_Chunk* chunk, std::string name, const std::string& source);
  double Now() const;
  void ApplyVolume(const VoiceTable::Voice& voice) const;

  std::vector<Mix_Chunk*> chunks;  ///< backendId - 1 indexes this.
  mutable VoiceTable voices;       ///< One slot per mixer channel.
  int32_t deviceFrequency = 0;
  int32_t deviceChannels = 0;
  int32_t deviceBytesPerSample = 0;
  float masterVolume = 1.0f;
  bool open = false;
  bool subsystemUp = false;  ///< This backend holds a reference on SDL's audio subsystem.
};

}  // namespace Engine
