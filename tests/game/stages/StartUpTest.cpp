#include <gtest/gtest.h>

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

  game.world.StepSeconds(2.4f);
  EXPECT_EQ(ActiveScene(game), "Splash");
  game.world.StepSeconds(0.5f);  // 2.5 s, the 0.2 s fade and the 0.2 s wait are over.
  EXPECT_EQ(ActiveScene(game), "Stage1");
  EXPECT_EQ(game.world.App().Scenes().ActiveScene().BuildIndex(), 2);
  ASSERT_TRUE(game.ReachStage());
  EXPECT_TRUE(GlobalManagerTable::GlobalDataManager()->IsLoadEnd());
}

TEST(StartUpTest, AStageChangeSavesCoversAndUncovers) {
  Engine::Testing::AssetFolder folder;
  RunningGame game(folder.Outside() / "data");
  ASSERT_TRUE(game.ReachStage());
  GlobalDataManager& data = *GlobalManagerTable::GlobalDataManager();
  Curatin& curtain = *GlobalManagerTable::Curatin();
  ManagerTable::InGameFlowManager()->AddMoney(5);

  data.LoadSeceneByIndex(0);
  EXPECT_TRUE(data.Store().HasKey("IsSaved0"));  // Saved before anything else happens.
  EXPECT_TRUE(curtain.GetGameObject().ActiveSelf());
  game.world.StepSeconds(0.2f);
  EXPECT_GT(curtain.fade->GetColor().a, 0.5f);
  EXPECT_LT(curtain.fade->GetColor().a, 1.0f);
  game.world.StepSeconds(0.2f);  // Covered: the stage loads again and the curtain lifts.
  game.world.StepSeconds(0.6f);
  EXPECT_FALSE(curtain.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(curtain.fade->GetColor().a, 0.0f);
  ASSERT_TRUE(game.ReachStage());
  EXPECT_EQ(ManagerTable::InGameFlowManager()->Money(), 25);  // Carried over in the stage's progress.
}

}  // namespace
