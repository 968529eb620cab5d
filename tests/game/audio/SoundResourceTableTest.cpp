/*
 * Tests how sound tables register with the sound manager under their ids and how keys are resolved
 * to clips, first through hand-made tables and then through tables filled from a clip library. A
 * table registers when its Start runs, so the tests step the world after adding or destroying one
 * and before asking the manager about it. The silent clips of the fixture are told apart by
 * identity, so a lookup shows exactly which table or entry answered.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/data/Const.h"
#include "tests/game/audio/SoundFixture.h"
#include "tests/support/LogCapture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;
using Engine::Testing::LogCapture;

namespace {

class SoundResourceTableTest : public SoundFixture {};

TEST_F(SoundResourceTableTest, TablesRegisterUnderTheirIdsAndTheFirstOneWins) {
  auto& manager = AddManager();
  auto& first = AddTable("First", {"Main"}, {{"Drop", Clip("Drop")}});
  // "Main" is already taken, so this table gets "Extra" alone. Its "Drop" points at a different
  // clip to show which table answers for a key both of them hold.
  auto& second = AddTable("Second", {"Main", "Extra"}, {{"Drop", Clip("Long")}, {"Coin", Clip("Get_Money")}});

  EXPECT_EQ(manager.FindSoundTable("Main"), &first);
  EXPECT_EQ(manager.FindSoundTable("Extra"), &second);
  EXPECT_EQ(manager.GetSFXClip("Drop"), Clip("Drop"));  // Registration order.
  EXPECT_EQ(manager.GetSFXClip("Coin"), Clip("Get_Money"));

  // The second table never held "Main": going away must not take the first one's id with it.
  world.App().Destroy(second.GetGameObject());
  // The destroyed table gives up its ids by the end of this frame.
  world.Step();
  EXPECT_EQ(manager.FindSoundTable("Main"), &first);
  EXPECT_EQ(manager.FindSoundTable("Extra"), nullptr);
  EXPECT_EQ(manager.GetSFXClip("Coin"), nullptr);

  world.App().Destroy(first.GetGameObject());
  world.Step();
  EXPECT_EQ(manager.FindSoundTable("Main"), nullptr);
  EXPECT_EQ(manager.PlaySFX("Drop"), nullptr);

  // The id is free again for the next scene's table.
  auto& next = AddTable("Next", {"Main"}, {{"Drop", Clip("Long")}});
  EXPECT_EQ(manager.FindSoundTable("Main"), &next);
  EXPECT_EQ(manager.GetSFXClip("Drop"), Clip("Long"));
}

TEST_F(SoundResourceTableTest, ManagerIgnoresEmptyAndTakenIds) {
  auto& manager = AddManager();
  auto& first = AddTable("First", {"Main"}, {});
  auto& other = AddTable("Other", {}, {{"Drop", Clip("Drop")}});  // No ids: never registers.
  manager.AddSoundTable("", other);
  manager.AddSoundTable("Main", other);
  EXPECT_EQ(manager.FindSoundTable(""), nullptr);
  EXPECT_EQ(manager.FindSoundTable("Main"), &first);
  // "Drop" exists in the other table alone, so a null clip here proves that neither AddSoundTable
  // call let it in.
  EXPECT_EQ(manager.GetSFXClip("Drop"), nullptr);
  manager.RemoveSoundTable("Unknown");
  manager.RemoveSoundTable("Main");
  EXPECT_EQ(manager.FindSoundTable("Main"), nullptr);
}

TEST_F(SoundResourceTableTest, KeysAreLookedUpPerListAndAKeyGivenTwiceKeepsItsFirstClip) {
  AddManager();
  LogCapture capture;
  // Both "Drop" entries are in the effects list, so the second is dropped with one error. "BGM"
  // sits in the music list, and neither list answers for the other's key.
  auto& table = AddTable("Sounds", {"Main"}, {{"Drop", Clip("Drop")}, {"Drop", Clip("Long")}}, {{"BGM", Clip("BGM")}});
  EXPECT_EQ(table.GetSFXClip("Drop"), Clip("Drop"));
  EXPECT_EQ(table.GetSFXClip("BGM"), nullptr);
  EXPECT_EQ(table.GetBGMClip("BGM"), Clip("BGM"));
  EXPECT_EQ(table.GetBGMClip("Drop"), nullptr);
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("\"Drop\" is given twice"), std::string::npos);
}

TEST_F(SoundResourceTableTest, FillsFromTheGameSoundFolder) {
  const char* root = std::getenv("TAVRIN_SOURCE_DIR");
  ASSERT_NE(root, nullptr) << "TAVRIN_SOURCE_DIR is not set";
  Engine::AudioClipLibrary sounds(backend);
  ASSERT_GT(sounds.LoadFolder(std::filesystem::path(root) / "assets" / "Sounds"), 0);

  auto& manager = AddManager();
  // Construction stays open until the ids and clips are filled in, so the table is complete before
  // it is enabled; the Step further down then runs its Start and registers it.
  world.App().BeginConstruction();
  auto& table = world.Create("Sounds").AddComponent<SoundResourceTable>();
  table.soundFolderArray = {"Main"};
  std::vector<SoundClipName> sfx;
  for (std::string_view key : {Const::Sound::Button3, Const::Sound::Get_Money, Const::Sound::Cost_Money,
                               Const::Sound::Drop, Const::Sound::Purchase, Const::Sound::Success}) {
    sfx.push_back({std::string(key), std::string(key)});
  }
  EXPECT_TRUE(table.FillFromLibrary(sounds, sfx, {{"BGM", "BGM"}}));
  world.App().EndConstruction();
  world.Step();

  for (const auto& name : sfx) {
    Engine::AudioSource* source = manager.PlaySFX(name.key);
    ASSERT_NE(source, nullptr) << name.key;
    EXPECT_EQ(source->Clip()->Name(), name.clipName);
    // A clip can have the right name and still hold almost no sound, so the length is checked as
    // well.
    EXPECT_GT(source->Clip()->Length(), 0.05f) << name.key;
  }
  manager.ChangeBGM("BGM", false, true, 0.4f);
  EXPECT_TRUE(manager.IsPlayingBGM("BGM"));
  EXPECT_TRUE(manager.BgmSource()->Loop());
}

TEST_F(SoundResourceTableTest, ClipsMissingFromTheLibraryAreReportedAndLeftOut) {
  auto& table = world.Create("Sounds").AddComponent<SoundResourceTable>();
  LogCapture capture;
  // "Coin" asks for "Coins" and "BGM" asks for "Music", and the library has neither. One of three
  // entries is kept, two errors are logged, and the result is false although "Drop" was filled.
  EXPECT_FALSE(table.FillFromLibrary(library, {{"Drop", "Drop"}, {"Coin", "Coins"}}, {{"BGM", "Music"}}));
  ASSERT_EQ(table.sfxResources.size(), 1u);
  EXPECT_EQ(table.sfxResources[0].audio, Clip("Drop"));
  EXPECT_TRUE(table.bgmResources.empty());
  ASSERT_EQ(capture.Errors().size(), 2u);
  EXPECT_EQ(capture.Errors()[0], "Sound table: no clip named \"Coins\" for key \"Coin\"");
}

}  // namespace
