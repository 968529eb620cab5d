/*
 * Checks that AudioClipLibrary loads sounds by folder or by name, finds them again by name, and
 * logs what it cannot load. The fixture writes short WAV files into a folder of its own and plays
 * nothing; LogCapture collects the logged errors. The last test leaves the fixture aside and loads
 * the real sounds from the source tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class AudioClipLibraryTest : public ::testing::Test {
 protected:
  AudioClipLibraryTest() : backend(world.App().GetClock()), library(backend) {
    // The test's name in the path keeps two tests of this fixture out of each other's folder.
    folder = std::filesystem::temp_directory_path() /
             ("sounds-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since stray files would change what
    // LoadFolder finds.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~AudioClipLibraryTest() override { std::filesystem::remove_all(folder); }

  void WriteSound(const std::string& fileName, float seconds) {
    // At 8000 samples a second, 0.25 s becomes 2000 samples.
    const std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000.0f), 100);
    // A failed ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(WriteWavFile(folder / fileName, samples, 8000, 1));
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before the library reads it.
  void WriteText(const std::string& fileName, const std::string& text) { std::ofstream(folder / fileName) << text; }

  // The order matters: the backend takes the world's clock and the library takes the backend, so
  // each is built after what it uses and destroyed before it.
  TestWorld world;
  HeadlessAudioBackend backend;
  AudioClipLibrary library;
  std::filesystem::path folder;
};

TEST_F(AudioClipLibraryTest, LoadsAFolderByFileNameAndSkipsWhatCannotBeRead) {
  // Written before Drop.wav, so that the order of writing differs from the file-name order
  // expected below.
  WriteSound("Purchase.wav", 0.5f);
  WriteSound("Drop.wav", 0.25f);
  WriteText("Broken.wav", "this is no sound");
  WriteText("notes.txt", "ignored");
  LogCapture capture;
  EXPECT_EQ(library.LoadFolder(folder), 2);
  ASSERT_EQ(library.Clips().size(), 2u);
  EXPECT_EQ(library.Clips()[0]->Name(), "Drop");  // File-name order.
  EXPECT_EQ(library.Clips()[1]->Name(), "Purchase");
  EXPECT_FLOAT_EQ(library.Find("Purchase")->Length(), 0.5f);
  EXPECT_EQ(library.Find("Broken"), nullptr);
  EXPECT_EQ(library.Find("notes"), nullptr);
  // Only Broken.wav is an error; notes.txt is passed over without a word.
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("Broken.wav"), std::string::npos);
}

TEST_F(AudioClipLibraryTest, ANameIsTakenOnceAndAMissingFolderIsReported) {
  WriteSound("Drop.wav", 0.25f);
  LogCapture capture;
  EXPECT_TRUE(library.Load("Drop", folder / "Drop.wav"));
  EXPECT_FALSE(library.Load("Drop", folder / "Drop.wav"));
  EXPECT_EQ(library.Clips().size(), 1u);
  EXPECT_EQ(library.LoadFolder(folder / "missing"), 0);
  // One error for the name already taken, one for the missing folder.
  EXPECT_EQ(capture.Errors().size(), 2u);
  EXPECT_TRUE(capture.HasError("missing"));
}

}  // namespace

// The game's own clips (made by tools/synth_sounds) load and are small enough to ship.
TEST(GameSoundsTest, EverySoundTheGameNamesLoadsFromTheAssets) {
  const char* root = std::getenv("TAVRIN_SOURCE_DIR");
  // Must stop here when the variable is unset, as a path cannot be built from a null pointer.
  ASSERT_NE(root, nullptr);
  const std::filesystem::path folder = std::filesystem::path(root) / "assets/Sounds";
  TestWorld world;
  HeadlessAudioBackend backend(world.App().GetClock());
  AudioClipLibrary library(backend);
  LogCapture capture;
  library.LoadFolder(folder);
  EXPECT_TRUE(capture.Errors().empty());
  for (const char* name : {"BGM", "Button3", "Drop", "Get_Money", "Cost_Money", "Purchase", "Success"}) {
    SCOPED_TRACE(name);
    const auto clip = library.Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->Channels(), 1);
    const bool music = std::string_view(name) == "BGM";
    // One second of mono 16-bit sound at 44.1 kHz takes 88,200 bytes, so 60,000 bytes hold about
    // 0.68 s. For such files the size limit is stricter than the one-second limit below.
    EXPECT_LE(std::filesystem::file_size(folder / (std::string(name) + ".wav")), music ? 1'500'000u : 60'000u);
    EXPECT_TRUE(music ? clip->Length() >= 8.0f : clip->Length() <= 1.0f);
    // Compares magnitudes so that a negative peak counts too. std::abs works on int here, so
    // -32768 becomes 32768 without overflow and fails the clipping check.
    const auto loudest = std::max_element(clip->samples.begin(), clip->samples.end(),
                                          [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 3000);   // Audible, not silence.
    EXPECT_LT(std::abs(*loudest), 32767);  // Not clipped.
  }
}
