/*
 * Converts between WAV bytes and interleaved 16-bit samples. ReadWav walks the chunks, remembers
 * the format chunk, and decodes and returns at the first data chunk, so the format must come
 * earlier. ToSample16 brings each accepted encoding down to 16 bits. EncodeWav writes a plain
 * 16-bit PCM file with a fixed header, and the two file functions add disk access around these
 * in-memory ones.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
// Not an encoding of its own: the real one is read from the sub-format further into the chunk.
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr int32_t MaxChannels = 8;

// WAV numbers are little-endian. Building them byte by byte works on any host and at unaligned
// addresses.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void Write16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Write32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}
// The array of 5 is four characters and the terminator, which is not written. A tag of another
// length does not compile.
void WriteTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

WavReadResult Fail(std::string error) { return {std::nullopt, std::move(error)}; }

// Converts one sample; p must point at bits / 8 readable bytes, and the caller has already checked
// that the format and size go together.
int16_t ToSample16(const uint8_t* p, uint16_t format, uint16_t bits) {
  if (format == FormatFloat) {
    float value = 0.0f;
    std::memcpy(&value, p, sizeof(value));
    // NaN and infinity become silence, since clamping does not remove NaN and rounding it to an
    // integer has no defined result.
    if (!std::isfinite(value)) value = 0.0f;
    // Full scale maps to 32767 on both sides, so 1.0 gives 32767 and -1.0 gives -32767.
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
  }
  switch (bits) {
    case 8:
      // Moves the midpoint 128 to 0 and scales by 256: 0 becomes -32768 and 255 becomes 32512.
      return static_cast<int16_t>((static_cast<int32_t>(p[0]) - 128) << 8);  // 8-bit WAV is unsigned.
    case 16:
      return static_cast<int16_t>(Read16(p));
    case 24:
      return static_cast<int16_t>(Read16(p + 1));  // The top two bytes.
    default:
      // 32-bit PCM: the upper two bytes are kept and the lower two dropped.
      return static_cast<int16_t>(Read16(p + 2));
  }
}

}  // namespace

WavReadResult ReadWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return Fail("not a RIFF/WAVE file");
  }
  uint16_t format = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
  bool haveFormat = false;
  size_t offset = 12;
  // A chunk needs its 8-byte header, so fewer bytes left at the end stop the search.
  while (offset + 8 <= bytes.size()) {
    const uint8_t* header = bytes.data() + offset;
    const uint32_t declared = Read32(header + 4);
    const size_t bodyStart = offset + 8;
    const size_t available = bytes.size() - bodyStart;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      // The fields read below reach up to byte 16 of the body. Unlike sample data, a format chunk
      // that runs past the end is refused.
      if (declared < 16 || declared > available) return Fail("format chunk is too short");
      const uint8_t* body = bytes.data() + bodyStart;
      format = Read16(body);
      channels = Read16(body + 2);
      sampleRate = Read32(body + 4);
      blockAlign = Read16(body + 12);
      bits = Read16(body + 14);
      if (format == FormatExtensible) {
        // Ensures that the sub-format at byte 24 lies inside the chunk.
        if (declared < 40) return Fail("extensible format chunk is too short");
        format = Read16(body + 24);  // First two bytes of the sub-format GUID.
      }
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      // The samples cannot be interpreted without a format. The format's values are checked here,
      // just before they are used.
      if (!haveFormat) return Fail("data chunk comes before the format chunk");
      if (format != FormatPcm && format != FormatFloat)
        return Fail("unsupported sample encoding " + std::to_string(format));
      if (format == FormatFloat && bits != 32) return Fail("float samples must be 32-bit");
      if (format == FormatPcm && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return Fail("unsupported sample size of " + std::to_string(bits) + " bits");
      }
      if (channels < 1 || channels > MaxChannels) return Fail("unsupported channel count " + std::to_string(channels));
      if (sampleRate < 1000 || sampleRate > 384000)
        return Fail("implausible sample rate " + std::to_string(sampleRate));
      const size_t bytesPerSample = bits / 8u;
      // For 16-bit stereo this must be 2 * 2 = 4. As size and channel count are already known to
      // be positive, it also keeps the division by blockAlign below from dividing by zero.
      if (blockAlign != bytesPerSample * channels) return Fail("block size does not match the sample format");
      WavData data;
      data.sampleRate = static_cast<int32_t>(sampleRate);
      data.channels = channels;
      size_t length = declared;
      // With 1000 bytes declared but 600 present in 4-byte blocks, 150 frames are read, which are
      // 300 stereo samples, and the result is marked truncated.
      if (length > available) {
        length = available;
        data.truncated = true;
      }
      // Rounds down, so a partial frame at the end is dropped and every channel gets the same
      // number of samples.
      const size_t frames = length / blockAlign;
      data.samples.resize(frames * channels);
      const uint8_t* body = bytes.data() + bodyStart;
      for (size_t i = 0; i < data.samples.size(); ++i)
        data.samples[i] = ToSample16(body + i * bytesPerSample, format, bits);
      return {std::move(data), {}};
    }
    // Chunks are padded to an even size.
    const size_t next = bodyStart + static_cast<size_t>(declared) + (declared & 1u);
    // The first test catches a sum that wrapped around where size_t is 32 bits, which could
    // otherwise loop forever; the second catches a chunk that claims more than the file holds.
    if (next <= offset || next > bytes.size()) break;
    offset = next;
  }
  return Fail(haveFormat ? "no data chunk" : "no format chunk");
}

WavReadResult ReadWavFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(path.string() + ": cannot be opened");
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  WavReadResult result = ReadWav(bytes);
  // ReadWav knows no file name, so the path is put in front of its message here.
  if (!result) result.error = path.string() + ": " + result.error;
  return result;
}

std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int32_t sampleRate, int32_t channels) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  std::vector<uint8_t> out;
  // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
  // chunk's header.
  out.reserve(44 + dataBytes);
  WriteTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36. For 200 samples it is
  // 436 and the whole file has 444 bytes.
  Write32(out, 36 + dataBytes);
  WriteTag(out, "WAVE");
  WriteTag(out, "fmt ");
  Write32(out, 16);
  Write16(out, FormatPcm);
  Write16(out, static_cast<uint16_t>(channels));
  Write32(out, static_cast<uint32_t>(sampleRate));
  // Bytes per second, at two bytes a sample: 44100 Hz stereo gives 176400.
  Write32(out, static_cast<uint32_t>(sampleRate * channels * 2));
  Write16(out, static_cast<uint16_t>(channels * 2));
  Write16(out, 16);
  WriteTag(out, "data");
  Write32(out, dataBytes);
  for (int16_t sample : samples) Write16(out, static_cast<uint16_t>(sample));
  return out;
}

bool WriteWavFile(const std::filesystem::path& path, std::span<const int16_t> samples, int32_t sampleRate,
                  int32_t channels) {
  const std::vector<uint8_t> bytes = EncodeWav(samples, sampleRate, channels);
  // An existing file is replaced, not appended to.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace Engine
