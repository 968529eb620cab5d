/*
 * Checks the voices of HeadlessAudioBackend, whose positions follow the clock of a TestWorld and
 * need no sound device. Tests start a voice, step the world by fixed frames and compare the
 * position with frames times frame length. A voice is addressed by the VoiceId that Play returned,
 * which stops being valid for good once the voice has ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Application.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class HeadlessAudioBackendTest : public ::testing::Test {
 protected:
  // An eighth of a second has an exact binary form, so frame times add up without rounding; eight
  // frames make one second.
  HeadlessAudioBackendTest() : world(0.125f), backend(world.App().GetClock()) {}
  std::shared_ptr<AudioClip> ClipOf(float seconds, const char* name = "Clip") {
    // Silence is enough, since these tests look at lengths and positions and not at the sound.
    const std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000.0f), 0);
    ClipLoadResult made = backend.CreateClip(name, samples, 8000, 1);
    EXPECT_TRUE(made) << made.error;
    return made.clip;
  }
  TestWorld world;
  HeadlessAudioBackend backend;
};

TEST_F(HeadlessAudioBackendTest, AOneShotVoiceRunsInRealTimeAndEndsAtItsLength) {
  const auto clip = ClipOf(1.0f);
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
  const VoiceId voice = backend.Play(*clip, 1.0f, 1.0f, false);
  EXPECT_TRUE(backend.IsPlaying(voice));
  EXPECT_EQ(backend.PlaybackTime(voice), 0.0f);
  world.App().GetClock().SetTimeScale(0.0f);  // A paused game does not stop sound.
  world.Step(4);
  EXPECT_FLOAT_EQ(backend.PlaybackTime(voice), 0.5f);
  // Seven frames make 0.875 s, still inside the clip. The eighth reaches exactly 1.0 s, which
  // already counts as ended.
  world.Step(3);
  EXPECT_TRUE(backend.IsPlaying(voice));
  world.Step(1);
  EXPECT_FALSE(backend.IsPlaying(voice));
  // An ended voice reports 0 and not its length. A voice just started reports 0 as well, so only
  // IsPlaying tells them apart.
  EXPECT_EQ(backend.PlaybackTime(voice), 0.0f);
}

TEST_F(HeadlessAudioBackendTest, LoopAndPitchShapeThePosition) {
  struct Case {
    bool loop;
    float pitch;
    int frames;
    bool playing;
    float time;
  };
  // The position is frames * 0.125 * pitch, wrapped at the clip's length when looping. In the
  // third row 4 * 0.125 * 2 = 1.0 reaches the end, so the voice is over and its time is 0.
  const Case cases[] = {
      {true, 1.0f, 10, true, 0.25f},  // 1.25 s of a 1 s loop.
      {false, 2.0f, 2, true, 0.5f},   // Twice as fast.
      {false, 2.0f, 4, false, 0.0f},  // Done after half a second.
      {true, 0.5f, 12, true, 0.75f},  // 1.5 s at half speed.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames);
    const auto clip = ClipOf(1.0f);
    const VoiceId voice = backend.Play(*clip, 1.0f, c.pitch, c.loop);
    world.Step(c.frames);
    EXPECT_EQ(backend.IsPlaying(voice), c.playing);
    EXPECT_NEAR(backend.PlaybackTime(voice), c.time, 1e-5f);
    // Ends the looping voices, which would otherwise run on into the next case after their clip
    // has gone out of scope.
    backend.Stop(voice);
  }
}

TEST_F(HeadlessAudioBackendTest, StoppedAndEndedVoicesStayEndedWhenTheirSlotIsReused) {
  const auto clip = ClipOf(0.25f);
  const VoiceId first = backend.Play(*clip, 1.0f, 1.0f, false);
  backend.Stop(first);
  const VoiceId second = backend.Play(*clip, 1.0f, 1.0f, false);
  // Both voices had the same slot, so the slot alone cannot identify a voice; the checks below
  // need the ids to differ in something else.
  EXPECT_EQ(first.slot, second.slot);
  EXPECT_FALSE(backend.IsPlaying(first));
  backend.Stop(first);  // A stale id must not stop the new voice.
  EXPECT_TRUE(backend.IsPlaying(second));
}

TEST_F(HeadlessAudioBackendTest, AudibleVolumeIsVoiceVolumeTimesMaster) {
  const auto clip = ClipOf(5.0f);
  const VoiceId voice = backend.Play(*clip, 0.8f, 1.0f, true);
  // Applies to the voice already playing: 0.8 * 0.5 = 0.4, and after the next change 0.2 * 0.5 =
  // 0.1.
  backend.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(backend.AudibleVolume(voice), 0.4f);
  backend.SetVolume(voice, 0.2f);
  EXPECT_FLOAT_EQ(backend.AudibleVolume(voice), 0.1f);
  // Values above 1 are cut to 1.
  backend.SetMasterVolume(3.0f);
  EXPECT_FLOAT_EQ(backend.MasterVolume(), 1.0f);
}

TEST_F(HeadlessAudioBackendTest, OnlyWavFilesLoadWithoutSdl) {
  const ClipLoadResult ogg = backend.LoadClip("/tmp/BGM.ogg", "BGM");
  EXPECT_FALSE(ogg);
  EXPECT_NE(ogg.error.find("BGM.ogg"), std::string::npos);
  // Length is samples divided by rate, which has no value at a rate of 0; the failure comes back
  // in the result.
  EXPECT_FALSE(backend.CreateClip("Bad", {}, 0, 1));
}

}  // namespace
