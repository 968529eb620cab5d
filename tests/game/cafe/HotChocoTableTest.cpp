/*
 * Tests the hot-chocolate station's two storages, input for chocolates and cups for finished cups,
 * together with the machine's levels. Some tests write the saved record and rebuild with Restart
 * to see what is restored; others push and pop items and read the counts back from the record,
 * which follows the changes. The input stacks items beyond its places, while the cup storage
 * refuses a push when full. With isMachine off, the input counts in the StorageData it was given
 * and leaves the machine's record alone.
 */
#include "game/cafe/HotChocoTable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeMachineStorage.h"
#include "game/cafe/HotChocoStorage.h"
#include "game/data/GameContent.h"
#include "game/data/GameProgressData.h"
#include "game/data/ListRecords.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/ChocoPointer.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/cafe/StationWorld.h"

namespace Tavrin::Testing {
namespace {

using HotChocoTableTest = StationWorld;

TEST_F(HotChocoTableTest, ARestartRestoresBothStoragesAndEverySavedMachineLevel) {
  struct Case {
    int32_t savedLevel;
    bool open;
    int32_t expectedLevel;
  };
  // A saved level of 9 is cut to the top level, 2. A closed station stays at level 0 even though 2
  // was saved.
  for (const Case c : {Case{2, true, 2}, Case{1, true, 1}, Case{2, false, 0}, Case{9, true, 2}}) {
    SCOPED_TRACE(c.savedLevel);
    BuildCafe();
    Record().UpdateCafeMachineStorageCount(InputPlaces + 2);  // More than the places: they stack on.
    Record().UpdateHotChocoStorageCount(2);
    Record().UpdateLevel(c.savedLevel);
    Record().UpdateIsOpen(c.open);
    Restart();
    EXPECT_EQ(input->GetObjectCount(), InputPlaces + 2);
    EXPECT_EQ(Record().CafeMachineStorageCount(), InputPlaces + 2);
    EXPECT_EQ(cups->GetObjectCount(), 2);
    EXPECT_EQ(station->GetGameObject().ActiveSelf(), c.open);
    EXPECT_EQ(cafe->MachineCurLevel(), c.expectedLevel);
    if (c.open) {
      // For the saved 9 this reads 2: the level in use replaces the one in the record.
      EXPECT_EQ(Record().Level(), c.expectedLevel);
      EXPECT_EQ(ShownLevel(), c.expectedLevel);
      // In this world the cup storage's local x equals the machine level, so at level 2 it stands
      // at 2.0.
      EXPECT_FLOAT_EQ(cups->GetTransform().LocalPosition().x, static_cast<float>(c.expectedLevel));
    }
    TearDownStage();
  }
}

TEST_F(HotChocoTableTest, ASavedInputCountNoPlayCouldReachIsCutDownWithAMessage) {
  BuildCafe();
  // The number still fits in int32_t and so reaches the restore unchanged; without the cut to
  // MaxRestored, an object would be needed for each of the two billion.
  Record().UpdateCafeMachineStorageCount(2000000000);
  Restart();
  EXPECT_EQ(input->GetObjectCount(), CafeMachineStorage::MaxRestored);
  EXPECT_TRUE(log.HasError("the saved count of 2000000000 chocolates")) << log.Errors().size();
}

TEST_F(HotChocoTableTest, MachineLevelUpPopsTheStationInWithItsEffect) {
  BuildCafe();
  station->GetGameObject().SetActive(true);
  cafe->MachineLevelUp();
  // The new level's model is shown at once, but at scale 0; the pop-in then brings it to full size
  // within 0.8 s.
  EXPECT_FLOAT_EQ(station->GetTransform().LocalScale().x, 0.0f);
  EXPECT_TRUE(station->effect->IsPlaying());
  EXPECT_EQ(ShownLevel(), 1);
  world.StepSeconds(0.8f);
  EXPECT_FLOAT_EQ(station->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(HotChocoTableTest, TheInputNeverRefusesAndTheCupStorageIgnoresAPushWhenFull) {
  BuildCafe();
  for (int32_t i = 0; i < InputPlaces + 3; ++i) EXPECT_TRUE(input->PushObject(&MakeItem(ChocoType::Dulcett)));
  EXPECT_FALSE(input->IsFull());
  EXPECT_EQ(Record().CafeMachineStorageCount(), InputPlaces + 3);
  ASSERT_NE(input->PopObject(), nullptr);
  EXPECT_EQ(Record().CafeMachineStorageCount(), InputPlaces + 2);

  for (int32_t i = 0; i < cupPlaces; ++i) EXPECT_TRUE(cups->PushObject(&MakeItem(ChocoType::HotChocoCup)));
  // The refused cup must change neither the storage's count nor the record.
  EXPECT_FALSE(cups->PushObject(&MakeItem(ChocoType::HotChocoCup)));
  EXPECT_EQ(cups->GetObjectCount(), cupPlaces);
  EXPECT_EQ(Record().HotChocoStorageCount(), cupPlaces);
  ASSERT_NE(cups->PopObject(), nullptr);
  EXPECT_EQ(Record().HotChocoStorageCount(), cupPlaces - 1);
}

TEST_F(HotChocoTableTest, AsATableStorageTheInputRestoresAndKeepsItsOwnRecord) {
  BuildCafe();
  input->isMachine = false;
  StorageData record;
  // The second argument is the production count that the input restores from.
  record.Init(5, InputPlaces + 2);
  input->InitByLoadData(record);
  EXPECT_EQ(input->GetObjectCount(), InputPlaces + 2);  // Past the places, stacked on.
  // The input keeps the address of this record and writes later counts to it, so the record has to
  // outlive that use.
  EXPECT_EQ(input->MyData(), &record);
  EXPECT_FALSE(input->ChocoPointer()->GetGameObject().ActiveSelf());
  input->PushObject(&MakeItem(ChocoType::Dulcett));
  EXPECT_EQ(record.ProductionCount(), InputPlaces + 3);
  EXPECT_EQ(Record().CafeMachineStorageCount(), 0);  // Not the machine's input.
  // PopObject returns null once the input is empty, which ends the loop; the pointer hidden while
  // items lay there then shows again.
  while (input->PopObject()) {
  }
  EXPECT_EQ(record.ProductionCount(), 0);
  EXPECT_TRUE(input->ChocoPointer()->GetGameObject().ActiveSelf());
}

TEST_F(HotChocoTableTest, PushCallbacksRunWithTheNewCountUntilCleared) {
  BuildCafe();
  std::vector<int32_t> seen;
  // The two callbacks record opposite signs, so {1, -1} proves that both ran, in the order they
  // were added. The second push, to a count of 2, must add nothing after the clearing.
  input->AddCallBack([&](int32_t count) { seen.push_back(count); });
  input->AddCallBack([&](int32_t count) { seen.push_back(-count); });
  input->PushObject(&MakeItem(ChocoType::Dulcett));
  input->ClearCallBack();
  input->PushObject(&MakeItem(ChocoType::Dulcett));
  EXPECT_EQ(seen, (std::vector<int32_t>{1, -1}));
}

}  // namespace
}  // namespace Tavrin::Testing
