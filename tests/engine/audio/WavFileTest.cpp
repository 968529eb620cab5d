#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

using namespace Engine;

namespace {

// A WAV image put together chunk by chunk, so each test can break exactly one thing.
struct WavImage {
  std::vector<uint8_t> bytes;

  static WavImage Build(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                        const std::vector<uint8_t>& data, uint32_t declaredDataSize = UINT32_MAX,
                        uint16_t blockAlign = 0) {
    WavImage image;
    image.Tag("RIFF");
    image.U32(0);
    image.Tag("WAVE");
    image.Tag("fmt ");
    image.U32(16);
    image.U16(format);
    image.U16(channels);
    image.U32(rate);
    image.U32(rate * channels * bits / 8);
    image.U16(blockAlign ? blockAlign : static_cast<uint16_t>(channels * bits / 8));
    image.U16(bits);
    image.Tag("data");
    image.U32(declaredDataSize == UINT32_MAX ? static_cast<uint32_t>(data.size()) : declaredDataSize);
    image.bytes.insert(image.bytes.end(), data.begin(), data.end());
    return image;
  }
  void Tag(const char* tag) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(tag[i]));
  }
  void U16(uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<uint8_t>(v >> s));
  }
};

}  // namespace

TEST(WavFileTest, EncodedSamplesReadBackExactly) {
  const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321};
  const std::vector<uint8_t> bytes = EncodeWav(samples, 44100, 1);
  EXPECT_EQ(bytes.size(), 44u + samples.size() * 2);
  const WavReadResult read = ReadWav(bytes);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.data->sampleRate, 44100);
  EXPECT_EQ(read.data->channels, 1);
  EXPECT_EQ(read.data->samples, samples);
  EXPECT_FALSE(read.data->truncated);
  EXPECT_NEAR(read.data->LengthSeconds(), 7.0f / 44100.0f, 1e-9f);
}

TEST(WavFileTest, OtherSampleEncodingsBecomeSixteenBit) {
  // 8-bit is unsigned around 128; 24 and 32-bit keep their top 16 bits; float scales to 32767.
  const float half = 0.5f;
  std::vector<uint8_t> floatBytes(4);
  std::memcpy(floatBytes.data(), &half, 4);
  struct Case {
    const char* what;
    WavImage image;
    std::vector<int16_t> expected;
  };
  const Case cases[] = {
      {"8-bit", WavImage::Build(1, 1, 8000, 8, {128, 255, 0}), {0, 127 << 8, -32768}},
      {"24-bit stereo", WavImage::Build(1, 2, 8000, 24, {0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFF}), {0x1234, -1}},
      {"32-bit", WavImage::Build(1, 1, 8000, 32, {0xAA, 0xAA, 0x00, 0x80}), {-32768}},
      {"float", WavImage::Build(3, 1, 8000, 32, floatBytes), {16384}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WavReadResult read = ReadWav(c.image.bytes);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.data->samples, c.expected);
  }
}

TEST(WavFileTest, BrokenFilesAreRefusedWithAReason) {
  WavImage dataFirst;
  dataFirst.Tag("RIFF");
  dataFirst.U32(0);
  dataFirst.Tag("WAVE");
  dataFirst.Tag("data");
  dataFirst.U32(0);
  std::vector<uint8_t> headerOnly = WavImage::Build(1, 1, 8000, 16, {}).bytes;
  headerOnly.resize(30);  // Cut inside the format chunk.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"text", std::vector<uint8_t>(40, 'x'), "not a RIFF/WAVE"},
      {"data before format", dataFirst.bytes, "before the format"},
      {"compressed", WavImage::Build(2, 1, 8000, 4, {0, 0}).bytes, "unsupported sample encoding 2"},
      {"12-bit", WavImage::Build(1, 1, 8000, 12, {0, 0}, UINT32_MAX, 2).bytes, "12 bits"},
      {"no channels", WavImage::Build(1, 0, 8000, 16, {0, 0}).bytes, "channel count 0"},
      {"absurd rate", WavImage::Build(1, 1, 5, 16, {0, 0}).bytes, "sample rate 5"},
      {"wrong block size", WavImage::Build(1, 2, 8000, 16, {0, 0, 0, 0}, UINT32_MAX, 3).bytes, "block size"},
      {"header only", headerOnly, "format chunk is too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WavReadResult read = ReadWav(c.bytes);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
  }
}

TEST(WavFileTest, CutShortDataIsReadAsFarAsItGoes) {
  const WavImage image = WavImage::Build(1, 1, 8000, 16, {1, 0, 2, 0, 3}, 1000);  // Half a sample at the end.
  const WavReadResult read = ReadWav(image.bytes);
  ASSERT_TRUE(read) << read.error;
  EXPECT_TRUE(read.data->truncated);
  EXPECT_EQ(read.data->samples, (std::vector<int16_t>{1, 2}));
}

TEST(WavFileTest, UnknownChunksAreSkippedIncludingOddPadding) {
  WavImage image;
  image.Tag("RIFF");
  image.U32(0);
  image.Tag("WAVE");
  image.Tag("LIST");
  image.U32(3);
  image.bytes.insert(image.bytes.end(), {'a', 'b', 'c', 0});  // Three bytes and a pad byte.
  const WavImage rest = WavImage::Build(1, 1, 22050, 16, {7, 0});
  image.bytes.insert(image.bytes.end(), rest.bytes.begin() + 12, rest.bytes.end());
  const WavReadResult read = ReadWav(image.bytes);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.data->samples, (std::vector<int16_t>{7}));
  EXPECT_EQ(read.data->sampleRate, 22050);
}

TEST(WavFileTest, MissingFileIsNamed) {
  const WavReadResult read = ReadWavFile("/nonexistent/Drop.wav");
  EXPECT_FALSE(read);
  EXPECT_NE(read.error.find("/nonexistent/Drop.wav"), std::string::npos);
}
