/*
 * Simulates playback without output: clips are decoded or copied into memory, and voices are
 * entries in a VoiceTable stamped with the clock's unscaled time. Nothing runs between calls; a
 * voice's position and end are computed from the clock when someone asks. IsPlaying also retires
 * finished voices, and the other queries go through it first.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>

#include "engine/audio/WavFile.h"
#include "engine/core/Clock.h"

namespace Engine {

HeadlessAudioBackend::HeadlessAudioBackend(const Clock& clock_) : clock(clock_) {}

double HeadlessAudioBackend::Now() const { return clock.UnscaledTime(); }

ClipLoadResult HeadlessAudioBackend::LoadClip(const std::filesystem::path& path, std::string name) {
  if (path.extension() != ".wav" && path.extension() != ".WAV") {
    return {nullptr, path.string() + ": only WAV files can be read without the SDL audio backend"};
  }
  WavReadResult read = ReadWavFile(path);
  if (!read) return {nullptr, read.error};
  WavData& data = *read.data;
  auto clip = std::make_shared<AudioClip>(std::move(name), data.LengthSeconds(), data.sampleRate, data.channels);
  clip->samples = std::move(data.samples);
  // A cut-short file gives both a clip and a text, which callers must treat as a warning and not
  // as a failure.
  return {clip, data.truncated ? path.string() + ": data is cut short; loaded what is there" : std::string()};
}

ClipLoadResult HeadlessAudioBackend::CreateClip(std::string name, std::span<const int16_t> samples, int32_t sampleRate,
                                                int32_t channels) {
  if (sampleRate <= 0 || channels <= 0) return {nullptr, name + ": sample rate and channel count must be positive"};
  // Samples are interleaved, so the length counts frames: 44100 stereo samples at 22050 Hz are
  // 22050 frames, or one second.
  const float length =
      static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(sampleRate);
  auto clip = std::make_shared<AudioClip>(std::move(name), length, sampleRate, channels);
  clip->samples.assign(samples.begin(), samples.end());
  return {clip, {}};
}

VoiceId HeadlessAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
  ++playCount;
  // Slot -1 lets the table choose a free slot, as there are no real channels to match.
  return voices.Start(-1, Now(), clip.Length(), std::max(0.0f, pitch), loop, std::clamp(volume, 0.0f, 1.0f));
}

void HeadlessAudioBackend::Stop(VoiceId voice) { voices.End(voice); }

bool HeadlessAudioBackend::IsPlaying(VoiceId id) const {
  const VoiceTable::Voice* voice = voices.Find(id);
  if (!voice) return false;
  if (VoiceTable::Finished(*voice, Now())) {
    // Ending the voice here frees its slot for a later Start. This change inside a const query is
    // why the table is mutable.
    voices.End(id);
    return false;
  }
  return true;
}

float HeadlessAudioBackend::PlaybackTime(VoiceId id) const {
  if (!IsPlaying(id)) return 0.0f;
  // Find cannot return null here, because IsPlaying has just confirmed the voice is active.
  return VoiceTable::Position(*voices.Find(id), Now());
}

void HeadlessAudioBackend::SetVolume(VoiceId id, float volume) {
  // The voice keeps its own volume without the master, so a later master change needs no update of
  // the voices.
  if (VoiceTable::Voice* voice = voices.Find(id)) voice->volume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudioBackend::SetMasterVolume(float volume) { masterVolume = std::clamp(volume, 0.0f, 1.0f); }

float HeadlessAudioBackend::AudibleVolume(VoiceId id) const {
  if (!IsPlaying(id)) return 0.0f;
  return voices.Find(id)->volume * masterVolume;
}

}  // namespace Engine
