// Vendors: filling a shelf in one go, waiting while everything is full, skipping inactive
// shelves, and one vendor for each authored wait point.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "game/agents/StaffManager.h"
#include "game/agents/VendorAI.h"
#include "game/data/Const.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/staff/StaffWorld.h"

namespace Tavrin::Testing {
namespace {

class VendorTest : public StaffWorld {
 protected:
  /// Takes count items off shelf and gives them back to the pool (as staff carrying them away
  /// would, in the end).
  void TakeFrom(Shelf& shelf, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      InteractionObjectBase* item = shelf.PopObject();
      ASSERT_NE(item, nullptr);
      pool->DestroyObject(ObjectPool::KeyOf(item->GetGameObject().Name()), item->GetGameObject());
    }
  }
  static float DistanceTo(const VendorAI& vendor, Engine::Vector3 point) {
    Engine::Vector3 offset = vendor.GetTransform().Position() - point;
    offset.y = 0.0f;
    return offset.Magnitude();
  }
  bool Resting(const VendorAI& vendor) const {
    return vendor.CurStateKey() == Const::StateType::Move && DistanceTo(vendor, vendor.WaitPoint()->Position()) < 0.9f;
  }
};

TEST_F(VendorTest, AShelfIsFilledInOneGoWithNoMoreItemsThanFreePlaces) {
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f});
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f}, 12);
  });
  VendorAI& vendor = *Vendor();
  Shelf& shelf = *shelves[0];
  ASSERT_TRUE(StepUntil([&] { return Resting(vendor); }));

  TakeFrom(shelf, 3);
  ASSERT_EQ(shelf.GetReaminCount(), 3);
  ASSERT_EQ(IdleItems(ChocoType::Dulcett), 3u);
  ASSERT_TRUE(StepUntil([&] { return shelf.IsFull(); }));
  EXPECT_EQ(shelf.GetObjectCount(), 12);
  EXPECT_EQ(IdleItems(ChocoType::Dulcett), 0u);  // The three came back; nothing more was made.
  // All three left the supply crate in the same step.
  int32_t flying = 0;
  for (const InteractionObjectBase* item : shelf.GetGameObject().GetComponentsInChildren<InteractionObjectBase>()) {
    flying += item->IsInit() ? 1 : 0;
  }
  EXPECT_EQ(flying, 3);
  EXPECT_EQ(vendor.Shelf(), &shelf);
  EXPECT_LT(DistanceTo(vendor, shelf.destinationData.GetPoint()->GetTransform().Position()), 0.9f);
  EXPECT_TRUE(StepUntil([&] { return Resting(vendor); }));
}

// Something in the way of the shelf's spot (staff waiting there for this very shelf, in the
// shipped stage 2) holds the vendor up short of it: it fills the shelf from where it stands.
TEST_F(VendorTest, AVendorHeldUpNearTheShelfFillsItFromThere) {
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f});
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f}, 12);
  });
  VendorAI& vendor = *Vendor();
  Shelf& shelf = *shelves[0];
  const Engine::Vector3 spot = shelf.destinationData.GetPoint()->GetTransform().Position();
  ASSERT_TRUE(StepUntil([&] { return Resting(vendor); }));
  TakeFrom(shelf, 12);
  ASSERT_TRUE(StepUntil([&] { return DistanceTo(vendor, spot) < 1.5f; }));
  vendor.Agent()->SetIsStopped(true);  // Held up 1.5 m short.
  EXPECT_TRUE(StepUntil([&] { return shelf.IsFull(); }, 5.0f))
      << "the vendor waits " << DistanceTo(vendor, spot) << " m from the spot as " << vendor.CurBehaviorKey();
  vendor.Agent()->SetIsStopped(false);
  EXPECT_TRUE(StepUntil([&] { return Resting(vendor); }));
}

TEST_F(VendorTest, WithEveryShelfFullTheVendorWaitsAndGoesAsSoonAsOneIsNot) {
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f});
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f}, 12);
  });
  VendorAI& vendor = *Vendor();
  ASSERT_TRUE(StepUntil([&] { return Resting(vendor); }));
  world.StepSeconds(3.0f);
  EXPECT_TRUE(Resting(vendor));  // Checks again after every wait, and stays.
  EXPECT_EQ(vendor.Shelf(), nullptr);

  TakeFrom(*shelves[0], 1);
  EXPECT_TRUE(StepUntil([&] { return vendor.CurBehaviorKey() == "Tavrin::MoveToShlefVendor"; }, 1.0f));
  EXPECT_TRUE(StepUntil([&] { return shelves[0]->IsFull(); }));
}

TEST_F(VendorTest, AnInactiveShelfIsSkippedEvenWhenEmpty) {
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f});
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f}, 12);
    AddShelf(ChocoType::Dulcett_White, {3.0f, 0.0f, 8.0f}, 12);  // Its table never opens.
  });
  VendorAI& vendor = *Vendor();
  vendor.Init(VendorType::Dulcett, vendor.WaitPoint(), {shelves[1], shelves[0]});
  ASSERT_FALSE(shelves[1]->GetGameObject().ActiveSelf());
  ASSERT_EQ(shelves[1]->GetObjectCount(), 0);
  Shelf* found = shelves[1];
  EXPECT_FALSE(vendor.NotFill(found));
  EXPECT_EQ(found, nullptr);
  TakeFrom(*shelves[0], 1);
  EXPECT_TRUE(vendor.NotFill(found));
  EXPECT_EQ(found, shelves[0]);
}

TEST_F(VendorTest, EachWaitPointGetsAVendorOfItsKindLookingAfterItsShelves) {
  rosterLayout.vendorWaitPoints = {{VendorType::Dulcett, {-8.0f, 0.0f, 8.0f}},
                                   {VendorType::Brolas, {8.0f, 0.0f, 8.0f}}};
  BuildStage(
      [this] {
        AddTable(ChocoType::Dulcett, {-3.0f, 0.0f, 0.0f});
        AddTable(ChocoType::Brolas, {3.0f, 0.0f, 0.0f});
        AddShelf(ChocoType::Dulcett, {-3.0f, 0.0f, 8.0f}, 12);
        AddShelf(ChocoType::Brolas, {3.0f, 0.0f, 8.0f}, 12);
      },
      2);
  ASSERT_EQ(roster->GetStaffCount(Const::StaffKey::Vendor), 2);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    VendorAI& vendor = *Vendor(i);
    EXPECT_EQ(vendor.VendorType(), rosterLayout.vendorWaitPoints[i].first);
    EXPECT_EQ(vendor.WaitPoint()->Position(), rosterLayout.vendorWaitPoints[i].second);
    ASSERT_EQ(vendor.TargetShelves().size(), 1u);
    EXPECT_EQ(vendor.TargetShelves()[0].Get(), shelves[i]);
  }
  ASSERT_TRUE(StepUntil([&] { return Resting(*Vendor(0)) && Resting(*Vendor(1)); }));

  TakeFrom(*shelves[1], 5);  // The second family's shelf runs low.
  EXPECT_TRUE(StepUntil([&] { return shelves[1]->IsFull(); }));
  EXPECT_EQ(Vendor(1)->Shelf(), shelves[1]);
  EXPECT_EQ(Vendor(0)->Shelf(), nullptr);
}

TEST_F(VendorTest, AVendorFindingItsShelfAlreadyFilledGoesBackToWaiting) {
  // Two vendors of one kind look after the same shelf: whoever comes second finds nothing to do.
  rosterLayout.vendorWaitPoints = {{VendorType::Dulcett, {-6.0f, 0.0f, 8.0f}},
                                   {VendorType::Dulcett, {6.0f, 0.0f, 8.0f}}};
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f});
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f}, 12);
  });
  ASSERT_TRUE(StepUntil([&] { return Resting(*Vendor(0)) && Resting(*Vendor(1)); }));
  TakeFrom(*shelves[0], 2);
  ASSERT_TRUE(StepUntil([&] { return Vendor(0)->Shelf() && Vendor(1)->Shelf(); }));
  EXPECT_TRUE(StepUntil([&] { return Resting(*Vendor(0)) && Resting(*Vendor(1)); }));
  EXPECT_EQ(shelves[0]->GetObjectCount(), 12);
}

}  // namespace
}  // namespace Tavrin::Testing
