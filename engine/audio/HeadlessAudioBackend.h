#pragma once
// A backend with no sound card: clips are decoded (WAV) so their length is right, and voices keep
// virtual playback time from the application clock's unscaled time, like real sound, which the
// time scale does not slow either. A one-shot voice ends when its time reaches the clip's length.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTable.h"

namespace Engine {

class Clock;

class HeadlessAudioBackend final : public AudioBackend {
 public:
  explicit HeadlessAudioBackend(const Clock& clock);

  std::string_view Name() const override { return "headless"; }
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

  /// What a listener would hear of a voice: its volume × the master volume (0 when ended).
  float AudibleVolume(VoiceId voice) const;
  /// Voices started since creation (for tests of sound logic).
  int32_t PlayCount() const { return playCount; }

 private:
  double Now() const;

  const Clock& clock;
  mutable VoiceTable voices;
  float masterVolume = 1.0f;
  int32_t playCount = 0;
};

}  // namespace Engine
