/*
 * Checks the sound manager's volumes, its pool of effect sources and its change of music.
 * SoundFixture supplies the world, the preference store and a backend that counts plays; the tests
 * add a manager and usually a table of clips, call the manager and read its AudioSources. Volumes
 * live in the store under volumeBGM and volumeSFX, so they outlast a manager. Tests that loop over
 * cases therefore set up the store where it matters, and destroy the manager and step the world
 * before the next case.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/game/audio/SoundFixture.h"
#include "tests/support/LogCapture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;
using Engine::Testing::LogCapture;
using Manager::GlobalSoundManager;

namespace {

class GlobalSoundManagerTest : public SoundFixture {
 protected:
  /// Steps whole frames until at least seconds of unscaled time have passed.
  void StepReal(float seconds) {
    // Unscaled time goes on while the time scale is 0, so this also works in a paused game. The
    // small slack keeps rounding in the summed frame times from costing one frame too many.
    const double end = world.App().GetClock().UnscaledTime() + seconds - 1e-6;
    while (world.App().GetClock().UnscaledTime() < end) world.Step();
  }
  int32_t IndexOf(const GlobalSoundManager& manager, const Engine::AudioSource* source) const {
    const auto& list = manager.SfxSourceList();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].Get() == source) return static_cast<int32_t>(i);
    }
    return -1;
  }
};

TEST_F(GlobalSoundManagerTest, SourcesStartAtTheStoredVolumes) {
  struct Case {
    const char* name;
    std::optional<float> storedBgm;
    std::optional<float> storedSfx;
    float maxVolumeBGM;
    float expectedBgm;
    float expectedSfx;
  };
  // With nothing stored the music starts at maxVolumeBGM and the effects at 1. A stored 0 is a
  // real choice and must not be taken for a missing value, or muted sound would come back.
  const Case cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, 1.0f, 1.0f, 1.0f},
      {"nothing stored, lower maximum", std::nullopt, std::nullopt, 0.7f, 0.7f, 1.0f},
      {"stored volumes", 0.25f, 0.5f, 1.0f, 0.25f, 0.5f},
      {"stored off", 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_TRUE(prefs.DeleteAll());
    if (test.storedBgm) {
      ASSERT_TRUE(prefs.SetFloat("volumeBGM", *test.storedBgm));
    }
    if (test.storedSfx) {
      ASSERT_TRUE(prefs.SetFloat("volumeSFX", *test.storedSfx));
    }
    auto& manager = AddManager([&](GlobalSoundManager& m) { m.maxVolumeBGM = test.maxVolumeBGM; });

    ASSERT_NE(manager.BgmSource(), nullptr);
    EXPECT_FLOAT_EQ(manager.BgmSource()->Volume(), test.expectedBgm);
    EXPECT_TRUE(manager.BgmSource()->Loop());
    EXPECT_FALSE(manager.BgmSource()->IsPlaying());
    ASSERT_EQ(manager.SfxSourceList().size(), 10u);
    for (const auto& source : manager.SfxSourceList()) EXPECT_FLOAT_EQ(source->Volume(), test.expectedSfx);
    EXPECT_EQ(manager.IsOnBGM(), test.expectedBgm > 0.0f);
    EXPECT_EQ(manager.IsOnSFX(), test.expectedSfx > 0.0f);
    world.App().Destroy(manager.GetGameObject());
    world.Step();
  }
}

TEST_F(GlobalSoundManagerTest, SwitchedOffVolumesStayOffAfterARestart) {
  auto& first = AddManager();
  first.ChangeBGMVolume(0.0f);
  first.ChangeSFXVolume(0.0f);
  EXPECT_EQ(first.BgmSource()->Volume(), 0.0f);
  EXPECT_EQ(first.SfxSourceList()[3]->Volume(), 0.0f);
  EXPECT_EQ(prefs.GetType("volumeBGM"), Engine::PrefsType::Float);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs.GetFloat("volumeBGM", -1.0f), 0.0f);
  EXPECT_EQ(prefs.GetFloat("volumeSFX", -1.0f), 0.0f);
  world.App().Destroy(first.GetGameObject());
  world.Step();

  auto& restarted = AddManager();
  EXPECT_FALSE(restarted.IsOnBGM());
  EXPECT_FALSE(restarted.IsOnSFX());
  EXPECT_EQ(restarted.BgmSource()->Volume(), 0.0f);

  // Turning the music back on must leave the effects off, as the two volumes are stored and
  // switched separately.
  restarted.ChangeBGMVolume(restarted.maxVolumeBGM);
  EXPECT_TRUE(restarted.IsOnBGM());
  EXPECT_FALSE(restarted.IsOnSFX());
}

TEST_F(GlobalSoundManagerTest, EffectsPlayAtStoredVolumeTimesTheirOwn) {
  ASSERT_TRUE(prefs.SetFloat("volumeSFX", 0.5f));
  auto& manager = AddManager();
  AddDefaultTable();

  Engine::AudioSource* source = manager.PlaySFX("Drop", 0.8f, 1.5f, false);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Clip(), Clip("Drop"));
  EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(manager.IsPlayingSFX("Drop"));
  EXPECT_FALSE(manager.IsPlayingSFX("Long"));

  manager.StopSFX("Drop");
  EXPECT_FALSE(manager.IsPlayingSFX("Drop"));

  // Ads silence everything without storing; their end brings the stored volumes back.
  manager.OnAdsStartSound();
  EXPECT_EQ(manager.BgmSource()->Volume(), 0.0f);
  EXPECT_EQ(source->Volume(), 0.0f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volumeSFX"), 0.5f);
  manager.OnAdsEndSound();
  // The end of the ads sets the plain stored volume: the call's own factor of 0.8 is not applied
  // again, so this reads 0.5 and not 0.4.
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(manager.BgmSource()->Volume(), 1.0f);
}

TEST_F(GlobalSoundManagerTest, UnknownEffectKeysPlayNothing) {
  auto& manager = AddManager();
  AddDefaultTable();
  EXPECT_EQ(manager.PlaySFX("Nope"), nullptr);
  manager.StopSFX("Nope");
  EXPECT_FALSE(manager.IsPlayingSFX("Nope"));
  EXPECT_EQ(backend.PlayCount(), 0);
}

TEST_F(GlobalSoundManagerTest, PlaySfxOnceSkipsARepeatWithinAFifthOfASecond) {
  auto& manager = AddManager();
  AddDefaultTable();
  manager.PlaySFXOnce("Drop");
  world.Step(9);  // 0.18 s
  manager.PlaySFXOnce("Drop");
  EXPECT_EQ(backend.PlayCount(), 1);

  // The skipped call does not restart the wait: this one comes 0.04 s after it, but 0.22 s after
  // the last sound that played.
  world.Step(2);  // 0.22 s after the first
  manager.PlaySFXOnce("Drop");
  EXPECT_EQ(backend.PlayCount(), 2);
  manager.PlaySFXOnce("Get_Money");  // Another sound is not held back.
  EXPECT_EQ(backend.PlayCount(), 3);
}

TEST_F(GlobalSoundManagerTest, PlaySfxOnceComparesTheClipNameWithTheKey) {
  auto& manager = AddManager();
  // The key Drop leads to a clip of another name. The repeat check looks for the key among the
  // clip names, finds no match, and so lets both calls through.
  AddTable("Renamed", {"Main"}, {{"Drop", Clip("Get_Money")}});
  manager.PlaySFXOnce("Drop");
  manager.PlaySFXOnce("Drop");
  EXPECT_EQ(backend.PlayCount(), 2);
}

TEST_F(GlobalSoundManagerTest, AFullPoolReusesTheNonLoopingSoundFurthestAlong) {
  auto& manager = AddManager();
  AddDefaultTable();
  // Source 0 loops and is furthest along; source 1 has played longest of the rest, but of a
  // long clip; sources 2..9 are 30 % through a short one.
  ASSERT_EQ(IndexOf(manager, manager.PlaySFX("Drop", 1, 1, true)), 0);
  ASSERT_EQ(IndexOf(manager, manager.PlaySFX("Long")), 1);
  StepReal(0.4f);
  for (int32_t i = 2; i < 10; ++i) ASSERT_EQ(IndexOf(manager, manager.PlaySFX("Drop")), i);
  StepReal(0.3f);

  // Progress counts as a share of the clip, not in seconds: Long has run for 0.7 s, but that is a
  // smaller share than the 30 % of a Drop 0.3 s in. Sources 2 to 9 are level, so the lowest index
  // wins.
  Engine::AudioSource* reused = manager.PlaySFX("Get_Money");
  EXPECT_EQ(IndexOf(manager, reused), 2);
  EXPECT_EQ(reused->Clip(), Clip("Get_Money"));
  EXPECT_LT(reused->Time(), 0.05f);
  EXPECT_EQ(manager.SfxSourceList()[0]->Clip(), Clip("Drop"));
}

TEST_F(GlobalSoundManagerTest, AFullPoolOfLoopingSoundsReusesTheFirstSource) {
  auto& manager = AddManager([](GlobalSoundManager& m) { m.audioSourceCount = 3; });
  AddDefaultTable();
  for (int32_t i = 0; i < 3; ++i) manager.PlaySFX("Drop", 1, 1, true);
  StepReal(0.1f);
  // With no non-looping sound to give up, the choice falls back to index 0, so the new effect
  // still gets a source.
  EXPECT_EQ(IndexOf(manager, manager.PlaySFX("Long")), 0);
}

TEST_F(GlobalSoundManagerTest, AFinishedSourceIsFreeAgain) {
  auto& manager = AddManager([](GlobalSoundManager& m) { m.audioSourceCount = 2; });
  AddDefaultTable();
  manager.PlaySFX("Get_Money");
  manager.PlaySFX("Long");
  StepReal(0.6f);  // Get_Money (0.5 s) has ended.
  EXPECT_EQ(IndexOf(manager, manager.PlaySFX("Drop")), 0);
  manager.StopAllSFX();
  for (const auto& source : manager.SfxSourceList()) {
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
  }
}

TEST_F(GlobalSoundManagerTest, SmoothChangeFadesOutOnUnscaledTimeThenStartsTheNewMusic) {
  struct Case {
    float changingSpeed;
    float fadeSeconds;
  };
  for (const Case test : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}}) {
    SCOPED_TRACE(test.changingSpeed);
    ASSERT_TRUE(prefs.SetFloat("volumeBGM", 0.8f));
    auto& manager = AddManager([&](GlobalSoundManager& m) { m.changingSpeed = test.changingSpeed; });
    auto& table = AddDefaultTable();
    manager.ChangeBGM("Menu", false, true, 0.6f);
    ASSERT_TRUE(manager.IsPlayingBGM("Menu"));
    EXPECT_FLOAT_EQ(manager.BgmSource()->Volume(), 0.6f);

    world.App().GetClock().SetTimeScale(0.0f);  // A paused game must not hold the fade.
    // The fade lasts 1 / changingSpeed seconds and is measured against the stored 0.8. The source
    // takes the 0.4 of this call at once, but half-way it is at 0.8 * 0.5, and the new music then
    // plays at 0.8.
    manager.ChangeBGM("BGM", true, true, 0.4f);
    EXPECT_TRUE(manager.IsBgmChanging());
    EXPECT_FLOAT_EQ(manager.BgmSource()->Volume(), 0.4f);
    StepReal(test.fadeSeconds / 2);
    EXPECT_TRUE(manager.IsPlayingBGM("Menu"));
    EXPECT_NEAR(manager.BgmSource()->Volume(), 0.8f * 0.5f, 0.05f);

    const double fadeStart = world.App().GetClock().UnscaledTime() - test.fadeSeconds / 2;
    ASSERT_TRUE(world.StepUntil([&] { return manager.IsPlayingBGM("BGM"); }, 500));
    // Frames are 0.02 s long, so both the half-way stop and the end can fall late: at speed 2 the
    // half of 0.25 s takes 13 frames, or 0.26 s. The tolerance allows about two frames.
    EXPECT_NEAR(world.App().GetClock().UnscaledTime() - fadeStart, test.fadeSeconds, 0.045);
    EXPECT_FALSE(manager.IsBgmChanging());
    EXPECT_FLOAT_EQ(manager.BgmSource()->Volume(), 0.8f);
    EXPECT_TRUE(manager.BgmSource()->Loop());

    // Both cases share the clock, so the pause must end here.
    world.App().GetClock().SetTimeScale(1.0f);
    world.App().Destroy(manager.GetGameObject());
    world.App().Destroy(table.GetGameObject());
    world.Step();
  }
}

TEST_F(GlobalSoundManagerTest, MusicVolumeAfterAFadeIsCappedAtTheMaximum) {
  ASSERT_TRUE(prefs.SetFloat("volumeBGM", 1.0f));
  auto& manager = AddManager([](GlobalSoundManager& m) { m.maxVolumeBGM = 0.5f; });
  AddDefaultTable();
  manager.ChangeBGM("BGM", true, true, 0.4f);
  ASSERT_TRUE(world.StepUntil([&] { return manager.IsPlayingBGM("BGM"); }, 200));
  // The lower of the stored 1.0 and the maximum 0.5 wins; the 0.4 of the call plays no part in the
  // final volume.
  EXPECT_FLOAT_EQ(manager.BgmSource()->Volume(), 0.5f);
}

TEST_F(GlobalSoundManagerTest, AnImmediateChangeEndsAFadeStillRunning) {
  auto& manager = AddManager();
  AddDefaultTable();
  manager.ChangeBGM("Menu", true, true, 0.4f);
  StepReal(0.3f);
  manager.ChangeBGM("BGM", false, true, 0.7f);
  ASSERT_TRUE(manager.IsPlayingBGM("BGM"));
  // A fade of one second would end 0.7 s into this wait. If the old change still took effect then,
  // the music's time would be about 0.5 s at the checks below.
  StepReal(1.2f);
  EXPECT_TRUE(manager.IsPlayingBGM("BGM"));
  EXPECT_FALSE(manager.IsPlayingBGM("Menu"));
  EXPECT_FLOAT_EQ(manager.BgmSource()->Volume(), 0.7f);
  EXPECT_GT(manager.BgmSource()->Time(), 1.1f);  // Not restarted by the old fade's end.
}

TEST_F(GlobalSoundManagerTest, UnknownOrAlreadyPlayingMusicIsAnErrorAndChangesNothing) {
  struct Case {
    const char* key;
  };
  for (const Case test : {Case{"Nope"}, Case{"Menu"}}) {
    SCOPED_TRACE(test.key);
    auto& manager = AddManager();
    auto& table = AddDefaultTable();
    manager.ChangeBGM("Menu", false, true, 0.6f);
    world.Step(10);
    // Created after the setup, so that just the errors of the next call are counted. That call
    // asks for no loop and volume 0.1, so the checks below would show if either had been applied
    // before the refusal.
    LogCapture capture;
    manager.ChangeBGM(test.key, true, false, 0.1f);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0], "Bgm clip sound is null");
    EXPECT_FALSE(manager.IsBgmChanging());
    EXPECT_TRUE(manager.IsPlayingBGM("Menu"));
    EXPECT_TRUE(manager.BgmSource()->Loop());
    EXPECT_FLOAT_EQ(manager.BgmSource()->Volume(), 0.6f);
    EXPECT_GT(manager.BgmSource()->Time(), 0.1f);
    world.App().Destroy(manager.GetGameObject());
    world.App().Destroy(table.GetGameObject());
    world.Step();
  }
}

TEST_F(GlobalSoundManagerTest, StopBgmClearsTheMusic) {
  auto& manager = AddManager();
  AddDefaultTable();
  manager.ChangeBGM("BGM", false, true, 1.0f);
  // ChangeBGM refuses music that is already playing, so the same key is accepted again below
  // because this call has ended it.
  manager.StopBGM();
  EXPECT_FALSE(manager.IsPlayingBGM("BGM"));
  EXPECT_EQ(manager.BgmSource()->Clip(), nullptr);
  // The stage music starts again on the next change.
  manager.ChangeBGM("BGM", false, true, 1.0f);
  EXPECT_TRUE(manager.IsPlayingBGM("BGM"));
}

TEST(GlobalSoundManagerServices, MissingServicesAreReportedOnceAndNothingBreaks) {
  Engine::Testing::TestWorld world;
  // Must exist before the manager, which may report missing services as soon as it is added.
  LogCapture capture;
  auto& manager = world.Create("Sound").AddComponent<GlobalSoundManager>();
  EXPECT_EQ(manager.BgmSource(), nullptr);
  EXPECT_EQ(manager.PlaySFX("Drop"), nullptr);
  manager.PlaySFXOnce("Drop");
  manager.ChangeBGM("BGM", true, true, 0.4f);
  manager.ChangeBGMVolume(0.0f);
  manager.ChangeSFXVolume(0.0f);
  manager.OnAdsStartSound();
  manager.OnAdsEndSound();
  manager.StopAllSFX();
  manager.StopBGM();
  world.Step(3);
  EXPECT_TRUE(manager.IsOnBGM());  // Nothing could be stored.
  int backendLines = 0;
  int prefsLines = 0;
  for (const auto& line : capture.Errors()) {
    // Many of the calls above need the same two services, yet each may be reported just once.
    // Matching a part of the text leaves the rest of the message free to change.
    backendLines += line.find("no audio backend") != std::string::npos ? 1 : 0;
    prefsLines += line.find("no preference store") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(backendLines, 1);
  EXPECT_EQ(prefsLines, 1);
}

}  // namespace
