#pragma once
// RIFF/WAVE files: reading PCM (8, 16, 24 and 32-bit integer, 32-bit float; plain or
// extensible headers) into 16-bit samples, and writing 16-bit PCM.
// Reading never trusts the file: every chunk is bounds-checked; a data chunk that claims more
// bytes than the file holds is read as far as it goes and flagged as truncated.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct WavData {
  int32_t sampleRate = 0;
  int32_t channels = 0;
  std::vector<int16_t> samples;  ///< Interleaved, channels per frame.
  bool truncated = false;        ///< The data chunk was cut short; samples holds what was there.

  size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float LengthSeconds() const {
    return sampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

struct [[nodiscard]] WavReadResult {
  std::optional<WavData> data;
  std::string error;  ///< Why it could not be read, when data is empty.
  explicit operator bool() const { return data.has_value(); }
};

WavReadResult ReadWav(std::span<const uint8_t> bytes);
/// Reads a file; the error names the path.
WavReadResult ReadWavFile(const std::filesystem::path& path);

/// The bytes of a 16-bit PCM WAV file.
std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int32_t sampleRate, int32_t channels);
/// Writes a 16-bit PCM WAV file; false when it cannot be written.
[[nodiscard]] bool WriteWavFile(const std::filesystem::path& path, std::span<const int16_t> samples, int32_t sampleRate,
                                int32_t channels);

}  // namespace Engine
