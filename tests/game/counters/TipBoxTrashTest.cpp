// Tip boxes (a money pile on a cafe table's record) and the trash bin pad.
#include <gtest/gtest.h>

#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/floor/CounterBuilders.h"
#include "game/floor/TipBox.h"
#include "game/floor/TipBoxFootHold.h"
#include "game/floor/TrashBinFoothold.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ObjectPool.h"
#include "tests/support/StoreWorld.h"

namespace Tavrin::Testing {
namespace {

// Covers two places where the player stands on a pad: a tip box, whose notes and money are
// restored from a cafe table's record, and a trash bin that takes carried items. The tip box is
// built first and then initialised from a record in the global list, after which tests compare the
// box, the record and the player's money. The bin tests put the player on the pad once and trigger
// each throw by hand. In both, the world must be stepped for flying objects to arrive.
class TipBoxTest : public StoreWorld {
 protected:
  void BuildWithTipBox(int32_t tipCount, int32_t tipPrice) {
    BuildStage([this] {
      TipBoxLayout layout;
      layout.position = {4.0f, 0.8f, 4.0f};
      const BuiltTipBox built = BuildTipBox(world.ActiveScene(), layout);
      tipBox = &built.tipBox;
      pad = &built.pad;
    });
    CafeTableData record;
    record.Init(2, 0, false, tipCount, tipPrice);
    global->GetCafeTableDataList().AddData(record);
    // Initialises from the entry inside the list, not from the local record, so that what the box
    // writes back can be seen through Record().
    tipBox->Init(global->GetCafeTableDataList().DataList().back());
  }
  // Takes the last entry, so it finds the box's record only while no other has been added after
  // it. The test that adds more reads the front instead.
  CafeTableData& Record() { return global->GetCafeTableDataList().DataList().back(); }

  TipBox* tipBox = nullptr;
  TipBoxFootHold* pad = nullptr;
};

TEST_F(TipBoxTest, SavedTipsAreCollectedLikeACountersPile) {
  BuildWithTipBox(10, 10);
  ASSERT_EQ(tipBox->Count(), 10);
  EXPECT_TRUE(Engine::Vector3::Approximately(tipBox->MoneyList().front()->GetTransform().Position(),
                                             tipBox->GetTransform().Position()));
  int32_t before = Money();
  tipBox->GetMoney(*player);  // 10 mod 9: one note.
  EXPECT_EQ(Money() - before, 1);
  EXPECT_EQ(tipBox->Count(), 9);
  EXPECT_EQ(Record().TipCount(), 9);
  EXPECT_EQ(Record().TipPrice(), 9);

  // Another cafe table opening moves the list of records: the box still writes its own.
  CafeTableData other;
  other.Init(5, 0, false, 0, 0);
  // Twenty more entries make the list outgrow its storage, so a reference kept from Init would no
  // longer point at the box's record.
  for (int32_t i = 0; i < 20; ++i) global->GetCafeTableDataList().AddData(other);

  before = Money();
  tipBox->GetMoney(*player);
  EXPECT_EQ(Money() - before, 9);
  EXPECT_EQ(tipBox->Count(), 0);
  EXPECT_EQ(global->GetCafeTableDataList().DataList().front().TipCount(), 0);
  EXPECT_EQ(global->GetCafeTableDataList().DataList().front().TipPrice(), 0);
}

TEST_F(TipBoxTest, TipsFlyInOneNotePerFrameWithoutTouchingTheRecord) {
  BuildWithTipBox(0, 0);
  ScriptedCustomer& drinker = AddCustomer({4.0f, 0.0f, 2.0f});
  // Money comes first here and notes second, the reverse of the counter's PayMent: 6 money in 3
  // notes. The money counts at once; the first note is on the pile when the call returns and the
  // others follow one per frame.
  tipBox->Tip(6, 3, drinker);
  EXPECT_EQ(tipBox->Money(), 6);
  EXPECT_EQ(tipBox->Count(), 1);
  world.Step();
  EXPECT_EQ(tipBox->Count(), 2);
  ASSERT_TRUE(world.StepUntil([this] { return tipBox->IsEndRoutine(); }, 10));
  EXPECT_EQ(tipBox->Count(), 3);
  EXPECT_EQ(Record().TipCount(), 0);

  const int32_t before = Money();
  Enter(*pad, PlayerBody());
  ASSERT_TRUE(world.StepUntil([this] { return tipBox->Count() == 0; }, 100));
  // Three notes pay 1 + 1 and the last brings the remaining 4.
  EXPECT_EQ(Money() - before, 6);
}

TEST_F(TipBoxTest, SavedNegativeTipMoneyIsNamedAndTheBoxStartsEmpty) {
  // The count of 2 is valid by itself, but it is dropped together with the negative price, so no
  // notes are left without money behind them.
  BuildWithTipBox(2, -3);
  EXPECT_TRUE(log.HasError("Saved CafeTableListData0 tipPrice of cafe table 2 -3 is outside"));
  EXPECT_EQ(Record().TipPrice(), 0);
  EXPECT_EQ(tipBox->Count(), 0);
  EXPECT_EQ(Record().TipCount(), 0);
  const int32_t before = Money();
  tipBox->GetMoney(*player);
  EXPECT_EQ(Money(), before);
  EXPECT_EQ(tipBox->Money(), 0);
  EXPECT_EQ(Record().TipPrice(), 0);
}

class TrashBinTest : public StoreWorld {
 protected:
  void BuildWithBin() {
    BuildStage([this] {
      TrashBinLayout layout;
      layout.position = {6.0f, 0.0f, 0.0f};
      bin = &BuildTrashBin(world.ActiveScene(), layout);
      bin->ignoreUpdate = true;  // The test acts itself, one action at a time.
    });
    // Done once for all actions: the player stays on the pad, and the tests then call OnInvoke
    // directly.
    Enter(*bin, PlayerBody());
  }
  void Carry(ChocoType kind, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      InteractionObjectBase& item = MakeItem(kind);
      item.GetTransform().SetPosition(player->GetTransform().Position());
      player->AddOnHand(item);
    }
  }
  // Steps the world so that thrown items can land, then returns the pool's idle total for that
  // kind. The figure is cumulative: a second call includes what landed before the first.
  size_t Landed(ChocoType kind) {
    world.Step(30);
    return pool->IdleCount(ToString(kind));
  }

  TrashBinFoothold* bin = nullptr;
};

TEST_F(TrashBinTest, EachActionThrowsOneSingleItemAndTheTrashMarkClearsWithTheLast) {
  BuildWithBin();
  Carry(ChocoType::Trash, 3);
  ASSERT_TRUE(player->OnHandTrash());
  for (int32_t left = 2; left >= 0; --left) {
    // Also clears the recorded vibrations, so the count of one below belongs to this action alone.
    StopSounds();
    bin->OnInvoke();
    EXPECT_EQ(player->GetOnHandCount(), left);
    EXPECT_EQ(player->OnHandTrash(), left > 0);
    EXPECT_TRUE(IsPlaying(Const::Sound::Drop));
    EXPECT_EQ(haptics->Played().size(), 1u);
  }
  EXPECT_EQ(Landed(ChocoType::Trash), 3u);  // Every thrown item lands in the bin and goes back to the pool.
}

TEST_F(TrashBinTest, ABundleGoesUpToTheBundleSizePerAction) {
  BuildWithBin();
  // Six items need exactly two actions as long as the bundle size is between 3 and 5: the first
  // must leave something in the cart and the second must empty it.
  Carry(ChocoType::MiniChoco_Dulcett, 6);
  bin->OnInvoke();
  EXPECT_EQ(Landed(ChocoType::MiniChoco_Dulcett), static_cast<size_t>(BundleCount));
  EXPECT_FALSE(player->CartIsEmpty());
  bin->OnInvoke();
  EXPECT_EQ(Landed(ChocoType::MiniChoco_Dulcett), 6u);
  EXPECT_TRUE(player->CartIsEmpty());
}

TEST_F(TrashBinTest, EmptyHandsThrowNothingAndMakeNoSound) {
  BuildWithBin();
  StopSounds();
  bin->OnInvoke();
  EXPECT_FALSE(IsPlaying(Const::Sound::Drop));
  EXPECT_TRUE(haptics->Played().empty());
}

}  // namespace
}  // namespace Tavrin::Testing
