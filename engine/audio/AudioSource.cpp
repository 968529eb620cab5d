/*
 * Holds at most one voice of the backend and forwards playback calls to it. Clip, volume, pitch
 * and loop live here and are handed over by Play; afterwards a volume change is also passed on to
 * the voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

AudioSource::AudioSource(AudioBackend& backend_) : backend(backend_) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
  // Setting the clip it already has leaves the sound running.
  if (newClip != clip) Stop();
  clip = std::move(newClip);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  if (voice) backend.SetVolume(voice, volume);
}

void AudioSource::SetPitch(float value) { pitch = std::max(0.0f, value); }

void AudioSource::Play() {
  // Runs before the clip check, so the old voice is released even when nothing new can start.
  Stop();
  if (!clip) {
    Log::Error("Audio source on {0} was asked to play without a clip", GetGameObject().Name());
    return;
  }
  voice = backend.Play(*clip, volume, pitch, loop);
}

void AudioSource::Stop() {
  if (voice) backend.Stop(voice);
  voice = {};
}

bool AudioSource::IsPlaying() const { return voice && backend.IsPlaying(voice); }

float AudioSource::Time() const { return voice ? backend.PlaybackTime(voice) : 0.0f; }

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
