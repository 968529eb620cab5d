/*
 * Checks Storage, which stacks items on a list of places, along with its saved record, its weight
 * and its fill indicator. The fixture registers the prefs store and the content first, then
 * creates the managers and steps until the progress is loaded; after that the tests build storages
 * and push pooled items into them. Each push or pop also updates the StorageData attached to the
 * storage, either one that the test owns or one that Init adds to the stage's list, which
 * Records() returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameContent.h"
#include "game/data/GameProgressData.h"
#include "game/data/ListRecords.h"
#include "game/floor/ChocoPointer.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Storage.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/floor/FloorFixture.h"
#include "tests/support/LogCapture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;
using Engine::Vector3;

namespace {

// The kind's name doubles as the template name, and the fixture registers its templates under the
// same string, so a definition leads to its template. Dulcett gets the icon path "Icons/Dulcett".
ObjectData Definition(ChocoType type) {
  ObjectData data;
  data.type = type;
  data.templateName = std::string(ToString(type));
  data.uiImage = "Icons/" + data.templateName;
  return data;
}

/// A stage with its progress loaded, a pool, and definitions and templates of three kinds.
class StorageTest : public ::testing::Test {
 protected:
  StorageTest() {
    // Progress is kept in memory, so each test starts without saved records and leaves none
    // behind.
    world.App().Services().Set<Engine::PrefsStore>(std::make_unique<Engine::MemoryPrefsStore>());
    auto content = std::make_unique<GameContent>();
    for (ChocoType kind : {ChocoType::Dulcett, ChocoType::MiniChoco_Dulcett, ChocoType::Machine_Dulcett}) {
      content->objectDatas.push_back(Definition(kind));
      AddItemTemplate(world, std::string(ToString(kind)), kind);
    }
    content->objectDatas.push_back(Definition(ChocoType::Glimms_White));  // Its template is missing.
    world.App().Services().Set<GameContent>(std::move(content));
    global = &world.Create("Global").AddComponent<GlobalDataManager>();
    global->scenes = {"Stage"};
    pool = &world.Create("Pool").AddComponent<ObjectPool>();
    data = &world.Create("Data").AddComponent<InGameDataManager>();
    // Loading may need several steps, and the records can be used only once it has ended; the
    // bound of 20 keeps a load that never ends from hanging the test.
    world.StepUntil([&] { return data->IsInitEnd(); }, 20);
  }

  // Puts all places in one direction and leaves the other counts of the layout at their defaults,
  // so places is also the capacity, and 0 gives a storage without any. The running number gives
  // each storage its own name.
  Storage& Build(int32_t places, ChocoType kind = ChocoType::Dulcett, bool withPointer = true) {
    StorageLayout layout;
    layout.name = "Storage" + std::to_string(built++);
    layout.targetData = kind;
    layout.columns = places;
    layout.spacing = {0.5f, 0.3f, 0.5f};
    layout.withPointer = withPointer;
    return BuildStorage(world.ActiveScene(), layout);
  }

  // The kind must be one of the three with a template, because the lookup's result is
  // dereferenced.
  InteractionObjectBase& Item(ChocoType kind = ChocoType::Dulcett) {
    const std::string name(ToString(kind));
    Engine::GameObject& object =
        pool->CreateObject(name, *world.App().Templates().Find(name), {}, Engine::Quaternion::Identity());
    return *object.GetComponent<InteractionObjectBase>();
  }

  // The result of each push is dropped, so a count above the free places adds only what fits.
  void Fill(Storage& storage, int32_t count, ChocoType kind = ChocoType::Dulcett) {
    for (int32_t i = 0; i < count; ++i) storage.PushObject(&Item(kind));
  }

  StorageListData& Records() { return global->GameProgressData()->GetStorageListData(); }

  ScopedConfig config{1.0f, 3};
  Engine::Testing::TestWorld world;
  GlobalDataManager* global = nullptr;
  ObjectPool* pool = nullptr;
  InGameDataManager* data = nullptr;
  int32_t built = 0;
};

TEST_F(StorageTest, PushStopsAtTheLastPlaceAndPopFreesOne) {
  Storage& storage = Build(12);
  // The storage writes through this pointer, so the record has to live as long as items are pushed
  // and popped.
  StorageData record;
  storage.SetData(&record);
  std::vector<InteractionObjectBase*> items;
  for (int32_t i = 0; i < 12; ++i) {
    items.push_back(&Item());
    EXPECT_TRUE(storage.PushObject(items.back()));
  }
  EXPECT_TRUE(storage.IsFull());
  EXPECT_EQ(storage.GetReaminCount(), 0);
  // The thirteenth item is refused and leaves both counts at 12; the same item is accepted further
  // down, once a pop has freed a place.
  InteractionObjectBase& extra = Item();
  EXPECT_FALSE(storage.PushObject(&extra));
  EXPECT_EQ(storage.GetObjectCount(), 12);
  EXPECT_EQ(record.ProductionCount(), 12);

  EXPECT_EQ(storage.PopObject(), items.back());
  EXPECT_EQ(record.ProductionCount(), 11);
  // Items leave in reverse order: with index 11 gone, index 10 is on top.
  EXPECT_EQ(storage.GetPeek(), items[10]);
  EXPECT_TRUE(storage.PushObject(&extra));
  EXPECT_EQ(record.ProductionCount(), 12);

  while (storage.GetObjectCount() > 0) storage.PopObject();
  // Popping an empty storage answers null and leaves the record at 0 instead of counting below it.
  EXPECT_EQ(storage.PopObject(), nullptr);
  EXPECT_EQ(storage.GetPeek(), nullptr);
  EXPECT_EQ(record.ProductionCount(), 0);
}

TEST_F(StorageTest, AStorageWithoutPlacesTakesAnyNumber) {
  // With no places there is no last one to stop at, so every push is taken, while the getters for
  // places have nothing to point at and answer null or zero.
  Storage& storage = Build(0);
  Fill(storage, 3);
  EXPECT_EQ(storage.GetObjectCount(), 3);
  EXPECT_EQ(storage.GetObjectTransCount(), 0);
  EXPECT_EQ(storage.GetTargetTrans(), nullptr);
  EXPECT_EQ(storage.GetFirstTrans(), nullptr);
  EXPECT_EQ(storage.GetTargetPos(), Vector3::Zero());
}

// 2048 x 2048 x 1024 places overflow 32 bits (to 0 once wrapped): the builder stops at its limit.
TEST_F(StorageTest, AGridPastTheLimitIsBuiltWithTheMostPlaces) {
  // The factors are 2^11, 2^11 and 2^10, so the product is exactly 2^32, one more than 32 bits can
  // hold.
  StorageLayout layout;
  layout.rows = 2048;
  layout.columns = 2048;
  layout.layers = 1024;
  layout.withPointer = false;
  const Storage& storage = BuildStorage(world.ActiveScene(), layout);
  EXPECT_EQ(storage.GetObjectTransCount(), StorageLayout::MaxPlaces);
}

TEST_F(StorageTest, PlacesOfTheNextAndOfTheTopItem) {
  Storage& storage = Build(6);
  auto place = [&](int32_t i) { return storage.objectTransList[static_cast<size_t>(i)].Get(); };
  // Turning this one place lets the rotation check below tell it from the others.
  place(4)->SetLocalEulerAngles({0, 30, 0});
  EXPECT_EQ(storage.GetTargetTrans(), place(0));
  EXPECT_EQ(storage.GetTargetPos(), place(0)->Position());
  Fill(storage, 1);
  // GetTargetPos answers for the top item and GetTargetTrans for the next free place. After one
  // push these are places 0 and 1; only in an empty storage do both mean place 0.
  EXPECT_EQ(storage.GetTargetPos(), place(0)->Position());
  EXPECT_EQ(storage.GetTargetTrans(), place(1));
  Fill(storage, 4);
  EXPECT_EQ(storage.GetTargetPos(), place(4)->Position());
  EXPECT_NEAR(storage.GetTargetRot().y, 30.0f, 1e-3f);
  Fill(storage, 1);
  // Full: no next place exists; the last one answers instead of reading past the list.
  EXPECT_EQ(storage.GetTargetTrans(), place(5));
  EXPECT_EQ(storage.GetFirstTrans(), place(0));
}

TEST_F(StorageTest, SortByHeightFillsFromTheBottomUp) {
  Engine::Application& app = world.App();
  // The flag and the places are set between BeginConstruction and EndConstruction, so the storage
  // has them when it starts up.
  app.BeginConstruction();
  Engine::GameObject& object = world.Create("Shelf");
  auto& storage = object.AddComponent<Storage>();
  storage.sortByHeight = true;
  // The heights are out of order on purpose: without sorting, the first item would land at 0.6.
  for (float y : {0.6f, 0.0f, 0.3f}) {
    Engine::Transform& place = world.Create("Place", &object.GetTransform()).GetTransform();
    place.SetLocalPosition({0, y, 0});
    storage.objectTransList.emplace_back(place);
  }
  app.EndConstruction();
  for (float expected : {0.0f, 0.3f, 0.6f}) {
    Fill(storage, 1);
    EXPECT_FLOAT_EQ(storage.GetTargetPos().y, expected);
  }
}

TEST_F(StorageTest, WeightCountsFreePlacesAndKeepsTheServedMark) {
  struct Case {
    const char* name;
    ChocoType kind;
    int32_t places;
    int32_t items;
    int32_t weight;
  };
  // The weight is the number of free places, or 1000 when full. Bundle kinds with 16 places or
  // more count in sixteenths: with 6 of 32 taken, 26 are free, and 26 * 16 / 32 gives 13. Below 16
  // places they count like the rest, so 5 of 8 gives 3.
  const Case cases[] = {
      {"empty", ChocoType::Dulcett, 10, 0, 10},
      {"seven of ten", ChocoType::Dulcett, 10, 7, 3},
      {"full", ChocoType::Dulcett, 10, 10, 1000},
      {"bundle kind: sixteenths of 32 places", ChocoType::MiniChoco_Dulcett, 32, 6, 13},
      {"bundle kind with fewer than 16 places counts places", ChocoType::MiniChoco_Dulcett, 8, 5, 3},
      {"bundle kind full", ChocoType::Machine_Dulcett, 16, 16, 1000},
      {"a full table of 12 bundle places", ChocoType::MiniChoco_Dulcett, 12, 12, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Storage& storage = Build(c.places, c.kind, false);
    // A full storage cannot take the extra item used in the other branch, so it is filled exactly.
    if (c.items == c.places) {
      Fill(storage, c.items, c.kind);
    } else {
      Fill(storage, c.items + 1, c.kind);  // One more, taken back: an empty storage is weighed too.
      storage.PopObject();
    }
    EXPECT_EQ(storage.Weight(), c.weight);
  }

  Storage& served = Build(10, ChocoType::Dulcett, false);
  Fill(served, 1);
  served.PopObject();
  // The mark adds 100 on top of the free places: 10 + 100 gives 110, and after one push 9 + 100
  // gives 109.
  served.UpdateWeight(true);
  EXPECT_EQ(served.Weight(), 110);
  Fill(served, 1);
  EXPECT_EQ(served.Weight(), 109);  // The mark sticks through the update.
  served.UpdateWeight(false);
  EXPECT_EQ(served.Weight(), 9);
  Fill(served, 1);
  EXPECT_EQ(served.Weight(), 8);

  // Having been full is no served mark.
  Fill(served, 8);
  EXPECT_EQ(served.Weight(), 1000);
  served.PopObject();
  EXPECT_EQ(served.Weight(), 1);
}

TEST_F(StorageTest, InitFillsEveryPlaceFromThePoolAndCreatesTheRecordOnce) {
  Storage& storage = Build(4);
  // This flag makes Init fill the places; the unsaved storage below leaves it unset and stays
  // empty.
  storage.SetIsInitList(true);
  storage.Init(3, true);
  ASSERT_EQ(storage.GetObjectCount(), 4);
  // Repeating Init with the same index must neither add items nor append a second record.
  storage.Init(3, true);
  EXPECT_EQ(storage.GetObjectCount(), 4);
  const InteractionObjectBase* top = storage.GetPeek();
  EXPECT_EQ(top->GetGameObject().Name(), "Dulcett(Clone)");
  EXPECT_EQ(top->GetTransform().Parent(), &storage.GetTransform());
  EXPECT_EQ(top->GetTransform().Position(), storage.objectTransList[3]->Position());
  EXPECT_EQ(top->GetTransform().LocalScale(), Vector3::One());
  ASSERT_EQ(Records().GetCount(), 1);  // The second Init kept the first record.
  EXPECT_EQ(Records().DataList()[0].Index(), 3);
  EXPECT_EQ(Records().DataList()[0].ProductionCount(), 4);
  // The storage points at the list's own entry and not at a copy, so later pushes and pops change
  // what gets saved.
  EXPECT_EQ(storage.MyData(), &Records().DataList()[0]);
  EXPECT_EQ(storage.TargetObjectData()->Template(), "Dulcett");

  Storage& unsaved = Build(2);
  // With false as the second argument Init attaches no record, and the stage's list stays at one
  // entry.
  unsaved.Init(7, false);
  EXPECT_EQ(unsaved.GetObjectCount(), 0);
  EXPECT_EQ(unsaved.MyData(), nullptr);
  EXPECT_EQ(Records().GetCount(), 1);
}

// Each opening appends a record to the stage's list; earlier storages keep writing to their own.
TEST_F(StorageTest, RecordsStayAttachedWhileTheStageListGrows) {
  std::vector<Storage*> storages;
  for (int32_t index = 0; index < 9; ++index) {
    storages.push_back(&Build(5));
    storages.back()->Init(index, true);
  }
  // Filling starts only after all nine records exist. If growing the list moved the earlier ones,
  // their storages would now write to the wrong place. The counts run 1 to 5 and then 1 to 4, so
  // each fits its five places and neighbours differ.
  for (int32_t index = 0; index < 9; ++index) Fill(*storages[static_cast<size_t>(index)], index % 5 + 1);
  ASSERT_EQ(Records().GetCount(), 9);
  for (int32_t index = 0; index < 9; ++index) {
    SCOPED_TRACE(index);
    const StorageData& record = Records().DataList()[static_cast<size_t>(index)];
    EXPECT_EQ(record.Index(), index);
    EXPECT_EQ(record.ProductionCount(), index % 5 + 1);
  }
}

TEST_F(StorageTest, LoadingSavedStockCreatesAtMostOneItemPerPlace) {
  struct Case {
    int32_t saved;
    int32_t created;
    int32_t weight;
  };
  // Of 20 saved items only 12 find a place, which makes the storage full; 5 leave 7 places free.
  // With nothing saved no item is pushed, so the weight stays 0 rather than becoming 12.
  for (const Case c : {Case{20, 12, 1000}, Case{5, 5, 7}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.saved);
    Storage& storage = Build(12);
    StorageData saved;
    saved.Init(2, c.saved);
    storage.InitByLoadData(saved);
    EXPECT_EQ(storage.GetObjectCount(), c.created);
    EXPECT_EQ(storage.Weight(), c.weight);
    EXPECT_EQ(storage.MyData(), &saved);
    // The indicator shows only while the storage is empty, so loading even one item hides it.
    EXPECT_EQ(storage.ChocoPointer()->GetGameObject().ActiveSelf(), c.created == 0);
    if (c.created > 0) {
      EXPECT_EQ(storage.GetPeek()->GetTransform().Position(),
                storage.objectTransList[static_cast<size_t>(c.created - 1)]->Position());
      storage.PopObject();
      // The record follows the items that really exist: after loading 20 into 12 places, one pop
      // leaves 11, not 19.
      EXPECT_EQ(saved.ProductionCount(), c.created - 1);
    }
  }
}

TEST_F(StorageTest, TheFillIndicatorShowsTheRatioAndCopesWithoutPlaces) {
  Storage& storage = Build(4);
  storage.Init(0, false);
  ChocoPointer& pointer = *storage.ChocoPointer();
  EXPECT_TRUE(pointer.GetGameObject().ActiveSelf());
  EXPECT_EQ(pointer.needImage->GetSprite(), Engine::Sprite::Texture("Icons/Dulcett"));
  Fill(storage, 3);
  EXPECT_TRUE(pointer.IsHold());
  EXPECT_FLOAT_EQ(pointer.Ratio(), 0.75f);
  // The image moves towards the ratio over time, so it is read only after the movement has had
  // time to end.
  world.StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(pointer.fillObj->FillAmount(), 0.75f);

  // Without places the ratio has no divisor: 0 of 0 would be NaN and 2 of 0 infinite. Both must
  // come out as 0, in the ratio and in the image.
  Storage& placeless = Build(0);
  placeless.Init(0, false);
  ChocoPointer& empty = *placeless.ChocoPointer();
  EXPECT_EQ(empty.Ratio(), 0.0f);
  Fill(placeless, 2);
  EXPECT_EQ(empty.Ratio(), 0.0f);
  world.StepSeconds(0.15f);
  EXPECT_EQ(empty.fillObj->FillAmount(), 0.0f);
  EXPECT_FALSE(std::isnan(empty.fillObj->FillAmount()));
}

TEST_F(StorageTest, WithoutADefinitionOrTemplateNoItemIsCreated) {
  Engine::Testing::LogCapture capture;
  // This kind has no definition at all. Neither way of filling the storage creates an item, and
  // that is not reported as an error.
  Storage& undefined = Build(3, ChocoType::Glimms);
  undefined.SetIsInitList(true);
  undefined.Init(0, false);
  StorageData saved;
  saved.Init(0, 3);
  undefined.InitByLoadData(saved);
  EXPECT_EQ(undefined.GetObjectCount(), 0);
  EXPECT_EQ(undefined.TargetObjectData(), nullptr);
  EXPECT_TRUE(capture.Errors().empty());

  // This kind has a definition but no template, which is reported, with the kind's name in the
  // message.
  Storage& untemplated = Build(3, ChocoType::Glimms_White);
  untemplated.SetIsInitList(true);
  untemplated.Init(0, false);
  EXPECT_EQ(untemplated.GetObjectCount(), 0);
  ASSERT_EQ(capture.Errors().size(), 1u);  // One line, not one per place.
  EXPECT_NE(capture.Errors()[0].find("Glimms_White"), std::string::npos);
}

}  // namespace
