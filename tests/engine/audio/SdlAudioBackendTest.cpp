/*
 * Runs SdlAudioBackend on SDL's dummy driver, from opening it to playing and loading clips. Each
 * test sets SDL_AUDIODRIVER before it builds a backend, because the driver is chosen while the
 * backend opens. Playback moves on in real time here, so the tests poll with WaitFor where the
 * headless tests step a clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Waits (in real time) until the condition holds or two seconds pass.
template <typename Condition>
bool WaitFor(Condition condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look after the final sleep, so a condition that came true in those 10 ms still
  // counts.
  return condition();
}

}  // namespace

// A machine without sound is normal operation: the game plays into SDL's dummy driver and says
// nothing (a debug line at most).
TEST(SdlAudioBackendTest, AnUnusableDriverFallsBackToDummyWithoutAWord) {
  // The final 1 overwrites a value already in the environment; with 0 a driver set there would
  // stay in force.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture capture;
  // The first backend is destroyed before the second round, which shows that audio can be closed
  // and opened again with the same fallback.
  for (int i = 0; i < 2; ++i) {
    SdlAudioBackend backend;
    EXPECT_TRUE(backend.IsOpen());
    EXPECT_EQ(backend.DriverName(), "dummy");
  }
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{});
}

TEST(SdlAudioBackendTest, PlaysClipsFromMemoryWithTheirLengthAndEndsOneShots) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioBackend backend;
  ASSERT_TRUE(backend.IsOpen());
  const std::vector<int16_t> samples(4410, 1000);  // 0.1 s at 44.1 kHz.
  const ClipLoadResult made = backend.CreateClip("Blip", samples, 44100, 1);
  ASSERT_TRUE(made) << made.error;
  EXPECT_NEAR(made.clip->Length(), 0.1f, 0.005f);
  const VoiceId voice = backend.Play(*made.clip, 0.5f, 1.0f, false);
  ASSERT_TRUE(voice);
  EXPECT_TRUE(backend.IsPlaying(voice));
  // The clip lasts 0.1 s, so the two-second limit leaves ample room on a slow machine.
  EXPECT_TRUE(WaitFor([&] { return !backend.IsPlaying(voice); }));
  EXPECT_EQ(backend.PlaybackTime(voice), 0.0f);

  const VoiceId looping = backend.Play(*made.clip, 1.0f, 1.0f, true);
  EXPECT_TRUE(WaitFor([&] { return backend.PlaybackTime(looping) > 0.02f; }));
  // A looping position wraps, so it stays below the clip's length however long the wait took.
  EXPECT_LT(backend.PlaybackTime(looping), made.clip->Length());
  backend.Stop(looping);
  EXPECT_FALSE(backend.IsPlaying(looping));
}

TEST(SdlAudioBackendTest, LoadsTheGamesSoundFilesAndReportsBadOnesByName) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioBackend backend;
  ASSERT_TRUE(backend.IsOpen());
  const char* root = std::getenv("TAVRIN_SOURCE_DIR");
  // Checked before use, because building a path from a null pointer is undefined.
  ASSERT_NE(root, nullptr);
  const std::filesystem::path drop = std::filesystem::path(root) / "assets/Sounds/Drop.wav";
  const ClipLoadResult loaded = backend.LoadClip(drop, "Drop");
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_GT(loaded.clip->Length(), 0.05f);
  EXPECT_LT(loaded.clip->Length(), 1.0f);
  const ClipLoadResult missing = backend.LoadClip("/nonexistent/Nope.ogg", "Nope");
  EXPECT_FALSE(missing);
  // The file name has to be in the returned error, as that is how a caller learns which sound
  // failed.
  EXPECT_NE(missing.error.find("Nope.ogg"), std::string::npos);
}
