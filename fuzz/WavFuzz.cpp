// WAV files: any bytes are read without a crash or an overread; what is read holds whole frames,
// and writing it out reads back to the same samples.
#include <cstdio>
#include <cstdlib>

#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Engine::WavReadResult read = Engine::ReadWav({data, size});
  if (!read) return 0;
  const Engine::WavData& wav = *read.data;
  if (wav.channels < 1 || wav.sampleRate < 1 || wav.samples.size() % static_cast<size_t>(wav.channels) != 0) {
    std::fprintf(stderr, "read %d channels at %d Hz with %zu samples\n", wav.channels, wav.sampleRate,
                 wav.samples.size());
    std::abort();
  }
  const std::vector<uint8_t> encoded = Engine::EncodeWav(wav.samples, wav.sampleRate, wav.channels);
  const Engine::WavReadResult again = Engine::ReadWav(encoded);
  if (!again || again.data->samples != wav.samples || again.data->sampleRate != wav.sampleRate ||
      again.data->channels != wav.channels) {
    std::fprintf(stderr, "a written WAV does not read back: %s\n", again.error.c_str());
    std::abort();
  }
  return 0;
}
