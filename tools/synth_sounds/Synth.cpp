/*
 * Generates sound sample by sample and mixes it into a buffer of fixed length. AddTone, AddBell
 * and AddNoise each compute a layer and sum it in through Add, which alone decides whether samples
 * past the end wrap or are dropped. Layers may add up beyond 1, since floats leave room for that;
 * Normalize brings the sum back into range before ToPcm16, which would clip it. The effects rework
 * the whole buffer, so they belong after the last layer.
 */
#include "tools/synth_sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace Synth {

namespace {
constexpr float Pi = 3.14159265358979f;

float WaveAt(Wave wave, float phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0f * Pi * phase);
    case Wave::Triangle:
      // Phase counts cycles, not radians. The triangle starts at its lowest point: phase 0 gives
      // -1, 0.25 gives 0 and 0.5 gives 1.
      return 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f;
    case Wave::SoftSquare:
      // A square with its edges rounded off: bright but not harsh.
      return std::tanh(3.0f * std::sin(2.0f * Pi * phase)) / std::tanh(3.0f);
  }
  return 0.0f;
}
}  // namespace

float Envelope::At(float t, float heldFor) const {
  if (t < 0.0f) return 0.0f;
  const float held = Held(heldFor);
  auto levelWhileHeld = [this](float time) {
    if (time < attack) return attack > 0.0f ? time / attack : 1.0f;
    const float intoDecay = time - attack;
    if (intoDecay < decay) return 1.0f - (1.0f - sustain) * (intoDecay / decay);
    return sustain;
  };
  if (t <= held) return levelWhileHeld(t);
  const float released = t - held;
  if (released >= release) return 0.0f;
  // The release scales down from the level reached at the end of the hold. With sustain 0.45 and
  // release 0.2, the level 0.1 s after the hold is 0.225. A zero release has already returned
  // above, so nothing divides by it.
  return levelWhileHeld(held) * (1.0f - released / release);
}

float NoteFrequency(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

Buffer::Buffer(float seconds) : samples(static_cast<size_t>(std::lround(seconds * SampleRate)), 0.0f) {}

void Buffer::Add(size_t index, float value, bool wrap) {
  if (index < samples.size()) {
    samples[index] += value;
  } else if (wrap && !samples.empty()) {
    samples[index % samples.size()] += value;
  }
}

void Buffer::AddTone(float start, float held, float frequency, float endFrequency, Wave wave, const Envelope& envelope,
                     float gain, bool wrap) {
  const auto first = static_cast<size_t>(std::lround(start * SampleRate));
  const auto count = static_cast<size_t>(envelope.Length(held) * SampleRate);
  const float total = envelope.Length(held);
  float phase = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / SampleRate;
    const float glide = total > 0.0f ? t / total : 0.0f;
    // Both frequencies must be above zero. Halfway from 1500 to 1100 Hz this gives their geometric
    // mean, about 1285 Hz, so the pitch falls evenly to the ear.
    const float f = frequency * std::pow(endFrequency / frequency, glide);  // Exponential glide.
    // Summing the steps keeps the wave continuous while f changes; dropping whole cycles keeps the
    // phase small and precise.
    phase += f / SampleRate;
    phase -= std::floor(phase);
    Add(first + i, WaveAt(wave, phase) * envelope.At(t, held) * gain, wrap);
  }
}

void Buffer::AddBell(float start, float frequency, float decaySeconds, float gain, bool wrap) {
  // Partials of a small bar bell, each dying faster the higher it is.
  struct Partial {
    float ratio;
    float level;
    float decay;
  };
  const Partial partials[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 0.6f}, {2.76f, 0.25f, 0.4f}, {5.4f, 0.1f, 0.2f}};
  const auto first = static_cast<size_t>(std::lround(start * SampleRate));
  // After four decay times the lowest partial is down to e^-4, about 2%, so stopping there is
  // hardly heard.
  const auto count = static_cast<size_t>(decaySeconds * 4.0f * SampleRate);
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / SampleRate;
    const float attack = std::min(1.0f, t / 0.002f);
    float value = 0.0f;
    for (const Partial& p : partials) {
      value += p.level * std::sin(2.0f * Pi * frequency * p.ratio * t) * std::exp(-t / (decaySeconds * p.decay));
    }
    Add(first + i, value * attack * gain, wrap);
  }
}

void Buffer::AddNoise(float start, float held, float cutoff, const Envelope& envelope, float gain, bool wrap) {
  const auto first = static_cast<size_t>(std::lround(start * SampleRate));
  const auto count = static_cast<size_t>(envelope.Length(held) * SampleRate);
  const float alpha = 1.0f - std::exp(-2.0f * Pi * cutoff / SampleRate);
  float filtered = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    // The state belongs to the buffer, so successive noises in one buffer differ, while a new
    // buffer repeats the same sequence. Unsigned overflow wraps by definition.
    noiseState = noiseState * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly and map to -1 up to just below 1.
    const float white = static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
    filtered += alpha * (white - filtered);
    Add(first + i, filtered * envelope.At(static_cast<float>(i) / SampleRate, held) * gain, wrap);
  }
}

void Buffer::AddEcho(float delaySeconds, float feedback, float mix, bool wrap) {
  const auto delay = static_cast<size_t>(delaySeconds * SampleRate);
  if (delay == 0 || delay >= samples.size()) return;
  std::vector<float> wet(samples.size(), 0.0f);
  // Two passes round a loop let the echo of the end reach the start.
  const int passes = wrap ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < samples.size(); ++i) {
      // Adding the size before subtracting keeps the unsigned index from going below zero.
      size_t from = i + samples.size() - delay;
      if (!wrap && i < delay) continue;
      from %= samples.size();
      // Reading wet as well as samples makes the echo repeat: at feedback 0.3 the repeats are 0.3,
      // 0.09, 0.027. The second pass overwrites wet rather than adding to it, so nothing is
      // doubled.
      wet[i] = (samples[from] + wet[from]) * feedback;
    }
  }
  for (size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * mix;
}

void Buffer::Soften(float cutoff) {
  const float alpha = 1.0f - std::exp(-2.0f * Pi * cutoff / SampleRate);
  // Starting from the last sample carries the filter across the seam of a loop, where starting
  // from 0 could click.
  float state = samples.empty() ? 0.0f : samples.back();
  for (float& sample : samples) {
    state += alpha * (sample - state);
    sample = state;
  }
}

void Buffer::Normalize(float peak) {
  const float loudest = Peak();
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& sample : samples) sample *= scale;
}

void Buffer::FadeEdges(float inSeconds, float outSeconds) {
  const auto in = std::min(samples.size(), static_cast<size_t>(inSeconds * SampleRate));
  const auto out = std::min(samples.size(), static_cast<size_t>(outSeconds * SampleRate));
  // The first sample becomes exactly 0, as does the last one below. A fade too short for one
  // sample skips its loop, so there is no division by zero.
  for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

float Buffer::Peak() const {
  float loudest = 0.0f;
  for (float sample : samples) loudest = std::max(loudest, std::fabs(sample));
  return loudest;
}

float Buffer::Rms() const {
  double sum = 0.0;
  // Summed in double because the music has 661500 samples, enough for a float sum to lose small
  // terms.
  for (float sample : samples) sum += static_cast<double>(sample) * sample;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<int16_t> Buffer::ToPcm16() const {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Clamping first keeps the cast in range. Full scale maps to 32767 and -32767, so -32768 does
    // not occur.
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  }
  return pcm;
}

}  // namespace Synth
