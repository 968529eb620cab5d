// synth_sounds: writes the game's sound clips (16-bit mono 44.1 kHz WAV) into a folder.
//   synth_sounds <output folder>        e.g. synth_sounds assets/Sounds
// Prints each file with its length, peak and loudness, so a change can be checked by eye.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/audio/WavFile.h"
#include "tools/synth_sounds/Sounds.h"

namespace {

int Usage(const char* problem) {
  std::fprintf(stderr, "synth_sounds: %s\nusage: synth_sounds <output folder>\n", problem);
  return 2;
}

float Decibels(float amplitude) { return amplitude > 0.0f ? 20.0f * std::log10(amplitude) : -999.0f; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Usage("expected exactly one argument, the output folder");
  const std::string_view argument = argv[1];
  if (argument.starts_with("-")) return Usage("unknown option");
  const std::filesystem::path folder(argument);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return Usage("the output folder does not exist");

  for (const Synth::NamedSound& sound : Synth::AllSounds()) {
    const std::filesystem::path path = folder / (sound.name + ".wav");
    const std::vector<int16_t> pcm = sound.buffer.ToPcm16();
    if (!Engine::WriteWavFile(path, pcm, Synth::SampleRate, 1)) {
      std::fprintf(stderr, "synth_sounds: cannot write %s\n", path.string().c_str());
      return 1;
    }
    std::printf("%-11s %6.3f s  %7zu bytes  peak %6.1f dBFS  rms %6.1f dBFS\n", sound.name.c_str(),
                sound.buffer.Seconds(), 44 + pcm.size() * 2, Decibels(sound.buffer.Peak()),
                Decibels(sound.buffer.Rms()));
  }
  return 0;
}
