/*
 * Starts the game on a scratch data directory and checks the way from the Start scene through the
 * splash to the first stage, a stage change behind the curtain, and the refusal of edited content.
 * The first two tests drive a RunningGame by stepping its world, so each check depends on the time
 * stepped before it and the order of the lines matters. The last test calls SetUpRun on a bare
 * TestWorld instead, since there a failed start is the expected result and its error text has to
 * be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"
#include "game/shell/Curatin.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;
using Tavrin::Testing::RunningGame;

namespace {

std::string ActiveScene(RunningGame& game) { return game.world.App().Scenes().ActiveScene().Name(); }

TEST(StartUpTest, StartSplashAndFirstStageWithTheCurtain) {
  Engine::Testing::AssetFolder folder;
  RunningGame game(folder.Outside() / "data");
  EXPECT_EQ(ActiveScene(game), "Start");
  game.world.Step(3);  // One frame's wait, then the splash loads.
  EXPECT_EQ(ActiveScene(game), "Splash");
  Curatin* curtain = GlobalManagerTable::Curatin();
  ASSERT_NE(curtain, nullptr);
  EXPECT_FALSE(curtain->GetGameObject().ActiveSelf());  // Asleep and transparent through the splash.
  EXPECT_FLOAT_EQ(curtain->fade->GetColor().a, 0.0f);

  // 2.4 s stops just short of the splash's 2.5 s. With the next 0.5 s the total is 2.9 s, which is
  // 2.5 + 0.2 + 0.2, so a noticeably longer splash, fade or wait fails the Stage1 check.
  game.world.StepSeconds(2.4f);
  EXPECT_EQ(ActiveScene(game), "Splash");
  game.world.StepSeconds(0.5f);  // 2.5 s, the 0.2 s fade and the 0.2 s wait are over.
  EXPECT_EQ(ActiveScene(game), "Stage1");
  EXPECT_EQ(game.world.App().Scenes().ActiveScene().BuildIndex(), 2);
  // An active scene is not yet a finished load, so IsLoadEnd is asked only once the stage has been
  // reached.
  ASSERT_TRUE(game.ReachStage());
  EXPECT_TRUE(GlobalManagerTable::GlobalDataManager()->IsLoadEnd());
}

TEST(StartUpTest, AStageChangeSavesCoversAndUncovers) {
  Engine::Testing::AssetFolder folder;
  RunningGame game(folder.Outside() / "data");
  ASSERT_TRUE(game.ReachStage());
  GlobalDataManager& data = *GlobalManagerTable::GlobalDataManager();
  // Both references are held across the stage change below, so these two objects must outlive the
  // stage. The flow manager is looked up afresh at the end instead.
  Curatin& curtain = *GlobalManagerTable::Curatin();
  ManagerTable::InGameFlowManager()->AddMoney(5);

  // The 0 counts stages, not scenes: it loads Stage1 again although that scene's build index is 2,
  // and the same 0 ends the key IsSaved0.
  data.LoadSeceneByIndex(0);
  EXPECT_TRUE(data.Store().HasKey("IsSaved0"));  // Saved before anything else happens.
  EXPECT_TRUE(curtain.GetGameObject().ActiveSelf());
  game.world.StepSeconds(0.2f);
  // Bounded on both sides: a curtain that jumps straight to opaque fails as surely as one that has
  // not started to fade.
  EXPECT_GT(curtain.fade->GetColor().a, 0.5f);
  EXPECT_LT(curtain.fade->GetColor().a, 1.0f);
  game.world.StepSeconds(0.2f);  // Covered: the stage loads again and the curtain lifts.
  game.world.StepSeconds(0.6f);
  EXPECT_FALSE(curtain.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(curtain.fade->GetColor().a, 0.0f);
  ASSERT_TRUE(game.ReachStage());
  // A new game holds 20, and the 5 added before the change make 25. A stage that came back without
  // its progress would show 20.
  EXPECT_EQ(ManagerTable::InGameFlowManager()->Money(), 25);  // Carried over in the stage's progress.
}

/// Content that once started and then crashed the game or left its first loop dead: the real
/// start-up on a copy of the shipped assets with one file edited refuses it, naming file and field.
TEST(StartUpTest, EditedContentThatCannotPlayDoesNotStart) {
  struct Case {
    const char* what;
    std::string file;  ///< In the asset folder...
    // Must match the shipped file exactly, line breaks and indentation included. Only the first
    // occurrence is replaced.
    std::string from;  ///< ...this text...
    std::string to;    ///< ...replaced by this.
    std::string message;
  };
  const Case cases[] = {
      {"a walkable area Recast cannot rasterise", "Stages/stage1.json",
       R"("navigation": [
    {"center": [0.0, 0.0, 8.0])",
       R"("navigation": [
    {"center": [1e30, 0.0, 1e30])",
       "stage1.json: field 'navigation[0].center'"},
      {"an item template nothing registers", "Data/ObjectData/Dulcett.json", R"("template": "Dulcett")",
       R"("template": "Dulcet")", "Dulcett.json: field 'template': unknown template 'Dulcet'"},
      {"an item mesh nothing registers", "Data/ObjectData/Glimms.json", R"("mesh": "Mesh_Glimms")",
       R"("mesh": "Mesh_Glims")", "Glimms.json: field 'mesh': unknown mesh 'Mesh_Glims'"},
      {"an icon with no picture", "Data/ObjectData/Brolas.json", R"("uiImage": "Icons/Icon_Brolas")",
       R"("uiImage": "Icons/Icon_Brola")", "Brolas.json: field 'uiImage': unknown sprite 'Icons/Icon_Brola'"},
      {"a box template nothing registers", "Data/ObjectData/MiniChoco_Dulcett.json", R"("boxTemplate": "Box")",
       R"("boxTemplate": "Crate")", "MiniChoco_Dulcett.json: field 'boxTemplate': unknown template 'Crate'"},
      {"a level pip template nothing registers", "Data/ConfigDataObject.json", R"("levelSlotTemplate": "LevelSlot")",
       R"("levelSlotTemplate": "Pip")", "ConfigDataObject.json: field 'levelSlotTemplate': unknown template 'Pip'"},
  };
  // Each case gets its own folder and world, so one edit cannot cause or hide the error of the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Testing::AssetFolder folder;
    // A real copy, not links as in AssetsWithTestStage, because one of these files is rewritten
    // below.
    std::filesystem::copy(Testing::SourceAssets(), folder.Root(), std::filesystem::copy_options::recursive);
    std::ifstream shipped(folder.Root() / c.file);
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    const size_t at = text.find(c.from);
    // Stops the test when an asset no longer holds the text; replace() would throw on npos. A file
    // that cannot be opened reads as empty and ends here too. The cases after it do not run.
    ASSERT_NE(at, std::string::npos) << c.file << " has no " << c.from;
    text.replace(at, c.from.size(), c.to);
    folder.Write(c.file, text);

    Engine::Testing::TestWorld world;
    GameOptions options;
    options.dataDirectory = folder.Outside() / "data";
    options.assetDirectory = folder.Root();
    const RunSetupResult setup = SetUpRun(world.App(), options, nullptr, nullptr);
    EXPECT_FALSE(setup.Ok());
    // A substring match, so the error may say more than the expected part, such as a path before
    // the file name.
    EXPECT_NE(setup.error.find(c.message), std::string::npos) << setup.error;
  }
}

}  // namespace
