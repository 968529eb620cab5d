#pragma once
// A tiny synthesiser for the game's sounds: mono float buffers at one sample rate, tones with
// envelopes, filtered noise and a few effects. Everything is deterministic, so running the tool
// again writes the same files.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Synth {

inline constexpr int32_t SampleRate = 44100;

enum class Wave { Sine, Triangle, SoftSquare };

/// Attack / decay / sustain / release, in seconds and a 0..1 sustain level. A note always
/// sounds through its attack and decay, so a held time of 0 gives a plucked or struck note.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.05f;
  /// Level at time t of a note held for `held` seconds.
  float At(float t, float held) const;
  /// Seconds until the note is silent.
  float Length(float held) const { return Held(held) + release; }
  float Held(float held) const { return held > attack + decay ? held : attack + decay; }
};

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(float midiNote);

class Buffer {
 public:
  explicit Buffer(float seconds);
  size_t Size() const { return samples.size(); }
  float Seconds() const { return static_cast<float>(samples.size()) / SampleRate; }

  /// Adds a tone from `start` seconds, held `held` seconds, gliding from frequency to endFrequency.
  /// With wrap, a tail past the end continues from the start (for seamless loops).
  void AddTone(float start, float held, float frequency, float endFrequency, Wave wave, const Envelope& envelope,
               float gain, bool wrap = false);
  /// A tone with a few inharmonic partials that ring like a small bell.
  void AddBell(float start, float frequency, float decaySeconds, float gain, bool wrap = false);
  /// Noise through a one-pole low-pass (cutoff in Hz), shaped by an envelope.
  void AddNoise(float start, float held, float cutoff, const Envelope& envelope, float gain, bool wrap = false);
  /// Feeds back a delayed copy (seconds, 0..1 feedback) for a sense of room.
  void AddEcho(float delaySeconds, float feedback, float mix, bool wrap = false);
  /// Gentle low-pass over everything.
  void Soften(float cutoff);
  /// Scales so the loudest sample reaches peak (0..1).
  void Normalize(float peak);
  /// Fades the first and last seconds (one-shot sounds start and end at silence).
  void FadeEdges(float inSeconds, float outSeconds);

  float Peak() const;
  float Rms() const;
  std::vector<int16_t> ToPcm16() const;

 private:
  void Add(size_t index, float value, bool wrap);
  std::vector<float> samples;
  uint32_t noiseState = 0x12345678u;
};

}  // namespace Synth
