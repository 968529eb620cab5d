#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : world(0.05f), backend(world.App().GetClock()) {
    drop = Make("Drop", 0.5f);
    music = Make("BGM", 4.0f);
    manager = &world.Create("SoundManager");
  }
  // The sources stop on the backend as they go, so they go (at the end of a frame) before it does.
  ~AudioSourceTest() override {
    world.App().Destroy(*manager);
    world.Step(1);
  }
  std::shared_ptr<const AudioClip> Make(const char* name, float seconds) {
    const std::vector<int16_t> samples(static_cast<size_t>(seconds * 1000.0f), 0);
    return backend.CreateClip(name, samples, 1000, 1).clip;
  }
  AudioSource& AddSource() { return manager->AddComponent<AudioSource>(backend); }

  TestWorld world;
  HeadlessAudioBackend backend;
  std::shared_ptr<const AudioClip> drop;
  std::shared_ptr<const AudioClip> music;
  GameObject* manager = nullptr;
};

TEST_F(AudioSourceTest, SourcesAddedAtRunTimeDoNotPlayUntilAsked) {
  AudioSource& source = AddSource();
  source.SetClip(music);
  source.SetLoop(true);
  world.Step(2);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(backend.PlayCount(), 0);
  source.Play();
  world.Step(100);  // 5 s of a 4 s loop.
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 1.0f, 1e-3f);
}

// The reuse rule of the effect pool: started less than 0.2 s ago, and furthest along.
TEST_F(AudioSourceTest, TimeAndLengthAnswerRecentAndFurthestAlong) {
  std::vector<AudioSource*> pool;
  for (int i = 0; i < 3; ++i) pool.push_back(&AddSource());
  pool[0]->SetClip(music);
  pool[0]->Play();
  world.Step(10);  // 0.5 s into 4 s: 12.5 %.
  pool[1]->SetClip(drop);
  pool[1]->Play();
  world.Step(4);  // 0.2 s into 0.5 s: 40 %; the music is at 17.5 %.
  pool[2]->SetClip(drop);
  pool[2]->Play();
  world.Step(1);
  EXPECT_LT(pool[2]->Time(), 0.2f);
  EXPECT_GE(pool[1]->Time(), 0.2f);
  auto progress = [](const AudioSource* s) { return s->Time() / s->Clip()->Length(); };
  const auto furthest =
      std::max_element(pool.begin(), pool.end(), [&](auto* a, auto* b) { return progress(a) < progress(b); });
  EXPECT_EQ(*furthest, pool[1]);
  world.Step(6);  // pool[1] has played its 0.5 s.
  EXPECT_FALSE(pool[1]->IsPlaying());
  EXPECT_EQ(pool[1]->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsAndANewClipStopsTheOldOne) {
  AudioSource& source = AddSource();
  source.SetClip(music);
  source.Play();
  world.Step(10);
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip(music);  // The same clip: nothing changes.
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip(drop);
  EXPECT_FALSE(source.IsPlaying());
  source.SetClip(nullptr);
  LogCapture capture;
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(capture.HasError("SoundManager"));
}

TEST_F(AudioSourceTest, VolumeFollowsAtOnceLoopAndPitchFromTheNextPlay) {
  AudioSource& source = AddSource();
  source.SetClip(drop);
  source.SetVolume(0.5f);
  source.Play();
  source.SetVolume(0.25f);
  source.SetLoop(true);
  source.SetPitch(2.0f);
  world.Step(12);  // 0.6 s: the one-shot at pitch 1 has ended.
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  world.Step(6);  // 0.3 s at pitch 2 = 0.6 s of a 0.5 s loop.
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.1f, 1e-3f);
  source.SetVolume(7.0f);
  EXPECT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsIt) {
  AudioSource& first = AddSource();
  GameObject& other = world.Create("Other");
  AudioSource& second = other.AddComponent<AudioSource>(backend);
  for (AudioSource* source : {&first, &second}) {
    source->SetClip(music);
    source->Play();
  }
  first.SetEnabled(false);
  EXPECT_FALSE(first.IsPlaying());
  world.App().Destroy(other);
  world.Step();
  // The destroyed source's voice is over: the next sound reuses its slot.
  const VoiceId probe = backend.Play(*drop, 1.0f, 1.0f, false);
  EXPECT_LE(probe.slot, 1u);
}

}  // namespace
