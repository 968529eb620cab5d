/*
 * Plays clips through SDL_mixer, with a table of voices laid over its channels. The constructor
 * opens the device, or the dummy driver, and records the format it got. LoadClip and CreateClip
 * both end in Adopt, which keeps the decoded chunk and gives the clip a number that Play uses to
 * find it again. Play ties a channel to a voice id, and the other calls look the voice up by that
 * id. While the backend is closed, loading returns an error and Play an empty id.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/WavFile.h"
#include "engine/audio/sdl/AlsaMessages.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

bool fallbackReported = false;  ///< The dummy-driver debug line is given once per run.

bool OpenMixer() { return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  MuteAlsaLibraryMessages();
  subsystemUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!subsystemUp || !OpenMixer()) {
    // Copied now, because the SDL calls below can replace the error text.
    const std::string reason = SDL_GetError();
    // Balances the successful init above, so the retry starts the subsystem afresh and picks its
    // driver again.
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Force the dummy driver for this open only (it overrides SDL_AUDIODRIVER too).
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    subsystemUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const bool opened = subsystemUp && OpenMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      Log::Error("Sound is off: no audio device ({0}) and SDL's dummy driver failed too ({1})", reason, SDL_GetError());
      // If only the mixer failed, subsystemUp is still true and the destructor releases the
      // subsystem.
      return;
    }
    if (!fallbackReported) {
      fallbackReported = true;
      Log::Debug("No sound device ({0}); sound plays through SDL's dummy driver", reason);
    }
  }
  open = true;
  Mix_AllocateChannels(ChannelCount);
  Uint16 format = 0;
  int frequency = 0;
  int channels = 0;
  // The device may not run at the requested format, so clip lengths are worked out from what was
  // really opened.
  Mix_QuerySpec(&frequency, &format, &channels);
  deviceFrequency = frequency;
  deviceChannels = channels;
  deviceBytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (open) {
    // Playback halts before the chunks it reads are freed, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string_view SdlAudioBackend::DriverName() const {
  const char* driver = open ? SDL_GetCurrentAudioDriver() : nullptr;
  return driver ? driver : "";
}

double SdlAudioBackend::Now() const { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

ClipLoadResult SdlAudioBackend::Adopt(Mix_Chunk* chunk, std::string name, const std::string& source) {
  if (!chunk) return {nullptr, source + ": " + Mix_GetError()};
  // The chunk is already in the device's format. With 2-byte stereo at 44100 Hz a frame is 4
  // bytes, so 176400 bytes make 44100 frames, or 1 second. The lower bounds of 1 keep both
  // divisions away from zero.
  const int32_t frameBytes = std::max(1, deviceBytesPerSample * deviceChannels);
  const float length = static_cast<float>(chunk->alen / static_cast<Uint32>(frameBytes)) /
                       static_cast<float>(std::max(1, deviceFrequency));
  chunks.push_back(chunk);
  auto clip = std::make_shared<AudioClip>(std::move(name), length, deviceFrequency, deviceChannels);
  // Taken after the push, so the first clip gets 1 and 0 stays free to mean no chunk.
  clip->backendId = static_cast<uint32_t>(chunks.size());
  return {clip, {}};
}

ClipLoadResult SdlAudioBackend::LoadClip(const std::filesystem::path& path, std::string name) {
  if (!open) return {nullptr, path.string() + ": sound is off"};
  return Adopt(Mix_LoadWAV(path.string().c_str()), std::move(name), path.string());
}

ClipLoadResult SdlAudioBackend::CreateClip(std::string name, std::span<const int16_t> samples, int32_t sampleRate,
                                           int32_t channels) {
  if (!open) return {nullptr, name + ": sound is off"};
  if (sampleRate <= 0 || channels <= 0) return {nullptr, name + ": sample rate and channel count must be positive"};
  // SDL_mixer converts a WAV image to the device's format on load.
  const std::vector<uint8_t> image = EncodeWav(samples, sampleRate, channels);
  // The stream reads image in place, so image must live until the load returns; the 1 passed below
  // makes SDL_mixer close the stream.
  SDL_RWops* memory = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
  const std::string source = name;
  return Adopt(Mix_LoadWAV_RW(memory, 1), std::move(name), source);
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
  if (!open || clip.backendId == 0 || clip.backendId > chunks.size()) return {};
  // Channel -1 asks for any free one; when all 32 are busy the call fails and the caller gets an
  // empty id.
  const int channel = Mix_PlayChannel(-1, chunks[clip.backendId - 1], loop ? -1 : 0);
  if (channel < 0) return {};
  const VoiceId id =
      voices.Start(channel, Now(), clip.Length(), std::max(0.0f, pitch), loop, std::clamp(volume, 0.0f, 1.0f));
  // A mixer channel keeps its last volume, so a new voice has to set its own.
  ApplyVolume(*voices.Find(id));
  return id;
}

void SdlAudioBackend::Stop(VoiceId id) {
  if (const VoiceTable::Voice* voice = voices.Find(id)) {
    Mix_HaltChannel(voice->channel);
    voices.End(id);
  }
}

bool SdlAudioBackend::IsPlaying(VoiceId id) const {
  const VoiceTable::Voice* voice = voices.Find(id);
  if (!voice) return false;
  // A sound that ran out is noticed here, on being asked, and its voice is ended; that is why
  // voices is mutable.
  if (Mix_Playing(voice->channel) == 0) {
    voices.End(id);
    return false;
  }
  return true;
}

float SdlAudioBackend::PlaybackTime(VoiceId id) const {
  // IsPlaying may end the voice, so it runs first; when it returns true, the lookup below finds
  // the voice.
  if (!IsPlaying(id)) return 0.0f;
  return VoiceTable::Position(*voices.Find(id), Now());
}

void SdlAudioBackend::SetVolume(VoiceId id, float volume) {
  if (VoiceTable::Voice* voice = voices.Find(id)) {
    voice->volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(*voice);
  }
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
  for (const VoiceTable::Voice& voice : voices.Voices()) {
    if (voice.active) ApplyVolume(voice);
  }
}

void SdlAudioBackend::ApplyVolume(const VoiceTable::Voice& voice) const {
  // Voice volume 0.5 under master volume 0.5 gives 0.25 × 128 = 32.
  Mix_Volume(voice.channel, static_cast<int>(std::lround(voice.volume * masterVolume * MIX_MAX_VOLUME)));
}

}  // namespace Engine
