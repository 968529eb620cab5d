/*
 * Builds each sound by layering tones, bells and noise into a Buffer, then shaping the sum. The
 * effects come in a fixed order: echo and softening change the loudness, so Normalize follows
 * them, and one-shot sounds end with FadeEdges, which can only lower samples and so keeps the peak
 * within the limit. The music wraps every layer round the buffer's end instead of fading, so that
 * it loops without a gap. AllSounds runs all the recipes and pairs each buffer with its file name.
 */
#include "tools/synth_sounds/Sounds.h"

namespace Synth {

namespace {

constexpr float Tempo = 128.0f;        ///< Beats a minute.
constexpr float Beat = 60.0f / Tempo;  ///< Seconds.
constexpr int BarCount = 8;
// At 128 beats a minute a beat is 0.46875 s and a bar 1.875 s, so eight bars make exactly 15 s.
constexpr float Bar = 4.0f * Beat;

struct Chord {
  float bass;    ///< MIDI note.
  float pad[3];  ///< MIDI notes.
};

struct MelodyNote {
  float beat;    ///< Offset in the bar.
  float length;  ///< Beats.
  float note;    ///< MIDI note.
};

// C, G, Am, F, C, G, F, G: the last bar leads back into the first.
constexpr Chord Progression[BarCount] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
};

// One row per chord of Progression. The lengths in each row add up to 4 beats, so the melody has
// no holes and does not run into the next bar's notes.
const std::vector<MelodyNote> Melody[BarCount] = {
    {{0, 1, 76}, {1, 1, 79}, {2, 1.5f, 84}, {3.5f, 0.5f, 83}},
    {{0, 1.5f, 79}, {1.5f, 0.5f, 77}, {2, 1, 74}, {3, 1, 71}},
    {{0, 1, 72}, {1, 1, 76}, {2, 1.5f, 81}, {3.5f, 0.5f, 79}},
    {{0, 2, 77}, {2, 1, 76}, {3, 1, 74}},
    {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 1, 86}},
    {{0, 2, 83}, {2, 1, 79}, {3, 1, 74}},
    {{0, 1, 77}, {1, 1, 81}, {2, 1, 79}, {3, 1, 77}},
    {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 2, 71}},
};

}  // namespace

Buffer MakeMusic() {
  Buffer music(Bar * BarCount);
  const Envelope pad{0.35f, 0.6f, 0.6f, 0.7f};
  const Envelope bass{0.01f, 0.35f, 0.45f, 0.2f};
  const Envelope lead{0.012f, 0.25f, 0.35f, 0.3f};
  const Envelope kick{0.002f, 0.15f, 0.0f, 0.05f};
  const Envelope shaker{0.002f, 0.04f, 0.0f, 0.02f};
  for (int bar = 0; bar < BarCount; ++bar) {
    const float barStart = static_cast<float>(bar) * Bar;
    const Chord& chord = Progression[bar];
    for (float note : chord.pad) {
      // Held for 1.775 s with a 0.7 s release, each chord fades under the first 0.6 s of the next
      // bar. The last bar's tail wraps into the first.
      music.AddTone(barStart, Bar - 0.1f, NoteFrequency(note), NoteFrequency(note), Wave::Triangle, pad, 0.07f, true);
    }
    for (int half = 0; half < 2; ++half) {
      const float start = barStart + static_cast<float>(half) * 2.0f * Beat;
      const float f = NoteFrequency(chord.bass);
      music.AddTone(start, 1.6f * Beat, f, f, Wave::Sine, bass, 0.26f, true);
      music.AddTone(start, 1.6f * Beat, 2.0f * f, 2.0f * f, Wave::Sine, bass, 0.06f, true);
    }
    // A held time of 0 leaves just attack, decay and release, so the pitch falls from 70 to 42 Hz
    // within about 0.2 s.
    music.AddTone(barStart, 0.0f, 70.0f, 42.0f, Wave::Sine, kick, 0.28f, true);
    for (int eighth = 0; eighth < 8; ++eighth) {
      // Odd eighths fall between the beats and are twice as loud, which gives the off-beat swing
      // of the shaker.
      const float gain = eighth % 2 ? 0.05f : 0.025f;
      music.AddNoise(barStart + static_cast<float>(eighth) * 0.5f * Beat, 0.0f, 7000.0f, shaker, gain, true);
    }
    for (const MelodyNote& note : Melody[bar]) {
      const float start = barStart + note.beat * Beat;
      const float f = NoteFrequency(note.note);
      // The 0.9 shortens longer notes only: a half-beat note would be held 0.21 s, but the
      // envelope stretches that to its attack plus decay, 0.262 s.
      music.AddTone(start, note.length * Beat * 0.9f, f, f, Wave::Sine, lead, 0.17f, true);
      music.AddBell(start, f, 0.18f, 0.04f, true);
    }
  }
  music.AddEcho(0.75f * Beat, 0.3f, 0.3f, true);
  music.Soften(9000.0f);
  music.Normalize(0.55f);
  return music;
}

Buffer MakeButtonClick() {
  Buffer click(0.06f);
  click.AddTone(0.0f, 0.0f, 1500.0f, 1100.0f, Wave::Sine, {0.001f, 0.03f, 0.0f, 0.005f}, 0.8f);
  click.AddNoise(0.0f, 0.0f, 4000.0f, {0.0005f, 0.008f, 0.0f, 0.002f}, 0.35f);
  click.Normalize(0.6f);
  click.FadeEdges(0.0005f, 0.01f);
  return click;
}

Buffer MakeCoinGain() {
  Buffer coin(0.32f);
  const Envelope blip{0.002f, 0.12f, 0.3f, 0.1f};
  coin.AddTone(0.0f, 0.06f, NoteFrequency(83), NoteFrequency(83), Wave::SoftSquare, blip, 0.35f);
  // Starts while the first note still sounds: that one is asked to hold 0.06 s but lasts 0.122 s
  // plus its release.
  coin.AddTone(0.06f, 0.1f, NoteFrequency(88), NoteFrequency(88), Wave::SoftSquare, blip, 0.4f);
  coin.AddBell(0.06f, NoteFrequency(88), 0.08f, 0.2f);
  coin.Soften(8000.0f);
  coin.Normalize(0.7f);
  coin.FadeEdges(0.001f, 0.03f);
  return coin;
}

Buffer MakeCoinSpend() {
  Buffer tick(0.15f);
  tick.AddTone(0.0f, 0.0f, 660.0f, 600.0f, Wave::Sine, {0.002f, 0.07f, 0.0f, 0.04f}, 0.8f);
  // An octave above the first tone at both ends of the glide, so the two stay in tune while they
  // fall.
  tick.AddTone(0.0f, 0.0f, 1320.0f, 1200.0f, Wave::Triangle, {0.001f, 0.03f, 0.0f, 0.02f}, 0.15f);
  tick.Normalize(0.45f);
  tick.FadeEdges(0.001f, 0.02f);
  return tick;
}

Buffer MakeDrop() {
  Buffer drop(0.22f);
  // The glide spans the release too, but with a sustain of 0 the tone is silent after 0.122 of its
  // 0.182 s, at about 88 Hz, before it gets down to 60.
  drop.AddTone(0.0f, 0.0f, 190.0f, 60.0f, Wave::Sine, {0.002f, 0.12f, 0.0f, 0.06f}, 1.0f);
  drop.AddNoise(0.0f, 0.0f, 900.0f, {0.001f, 0.025f, 0.0f, 0.01f}, 0.5f);
  drop.Normalize(0.75f);
  drop.FadeEdges(0.001f, 0.03f);
  return drop;
}

Buffer MakePurchase() {
  Buffer chime(0.65f);
  chime.AddNoise(0.0f, 0.0f, 3000.0f, {0.001f, 0.05f, 0.0f, 0.02f}, 0.5f);
  chime.AddTone(0.0f, 0.0f, 400.0f, 250.0f, Wave::Triangle, {0.001f, 0.05f, 0.0f, 0.02f}, 0.3f);
  chime.AddBell(0.05f, NoteFrequency(96), 0.14f, 0.5f);
  // This bell would ring until 0.76 s, past the 0.65 s buffer. Its tail is dropped, and the 0.08 s
  // fade-out hides the cut.
  chime.AddBell(0.12f, NoteFrequency(100), 0.16f, 0.6f);
  chime.Normalize(0.7f);
  chime.FadeEdges(0.0005f, 0.08f);
  return chime;
}

Buffer MakeSuccess() {
  Buffer fanfare(0.66f);
  const float notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const float start = 0.08f * static_cast<float>(i);
    const float f = NoteFrequency(notes[i]);
    fanfare.AddBell(start, f, 0.12f, 0.4f);
    fanfare.AddTone(start, 0.05f, f, f, Wave::Triangle, {0.005f, 0.1f, 0.3f, 0.2f}, 0.25f);
  }
  fanfare.Normalize(0.7f);
  fanfare.FadeEdges(0.001f, 0.12f);
  return fanfare;
}

std::vector<NamedSound> AllSounds() {
  std::vector<NamedSound> sounds;
  sounds.push_back({"BGM", MakeMusic()});
  sounds.push_back({"Button3", MakeButtonClick()});
  sounds.push_back({"Get_Money", MakeCoinGain()});
  sounds.push_back({"Cost_Money", MakeCoinSpend()});
  sounds.push_back({"Drop", MakeDrop()});
  sounds.push_back({"Purchase", MakePurchase()});
  sounds.push_back({"Success", MakeSuccess()});
  return sounds;
}

}  // namespace Synth
