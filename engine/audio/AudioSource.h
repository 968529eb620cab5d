#pragma once
// Plays one clip at a time on its object through an audio backend.
// - Sources are added at run time with the backend to use; the backend must outlive them.
// - Play starts the clip from the beginning (restarting it if it was playing); a source that is
//   disabled, deactivated or destroyed stops.
// - Loop and pitch apply from the next Play; volume applies at once.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
 public:
  explicit AudioSource(AudioBackend& backend);

  const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
  /// A different clip stops the one playing.
  void SetClip(std::shared_ptr<const AudioClip> newClip);
  float Volume() const { return volume; }
  /// 0..1; a playing sound follows at once.
  void SetVolume(float value);
  float Pitch() const { return pitch; }
  /// Playback speed factor. [Limit: >= 0]
  void SetPitch(float value);
  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }

  void Play();
  void Stop();
  bool IsPlaying() const;
  /// Seconds into the clip (wrapped when looping); 0 when not playing.
  float Time() const;

  bool playOnAwake = false;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioBackend& backend;
  std::shared_ptr<const AudioClip> clip;
  VoiceId voice;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
};

}  // namespace Engine
