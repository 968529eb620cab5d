/*
 * Sets up the small stage that the staff tests run on. The constructor puts in place what outlives
 * a stage: the preference store, the game content, the balance config and the item art. BuildStage
 * then creates the managers, the roster and whatever the test's layout adds in one construction
 * batch, builds the walkable floor and steps until the roster reports that it is done. The stage
 * pointers (global, data, flow, pool, effects, roster) are set there and cleared by TearDownStage,
 * so helpers that use them work only between those two calls, or inside layout.
 */
#include "tests/game/staff/StaffWorld.h"

#include <memory>

#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavigationWorld.h"
#include "game/agents/DestinationPoint.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/StaffManager.h"
#include "game/agents/VendorAI.h"
#include "game/data/Const.h"
#include "game/data/GameContent.h"
#include "game/data/GameProgressData.h"
#include "game/data/ObjectData.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/EffectManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ObjectPool.h"
#include "game/stages/ItemArt.h"
#include "game/stages/StageKit.h"

namespace Tavrin::Testing {

namespace {

ScriptableAIData Agent(Const::StaffType type, float speed, int32_t hand, float speedStep, int32_t handStep) {
  ScriptableAIData definition;
  definition.staffType = type;
  definition.aiDefualtSpeed = speed;
  definition.aiDefaultHandStack = hand;
  definition.aiSpeedIncreaseScale = speedStep;
  definition.aiHandStackIncreaseScale = handStep;
  return definition;
}

// Looks the template up first because a test may build a second stage in the same application,
// where the name is already registered. BuildStage stores the address of the result in the effects
// map, so the reference must last as long as the stage does.
const Engine::Template& LevelUpEffect(Engine::Application& app) {
  if (const Engine::Template* known = app.Templates().Find("LevelUpRing")) return *known;
  return app.Templates().Register("LevelUpRing", [](Engine::Scene& scene) -> Engine::GameObject& {
    Engine::GameObject& root = scene.CreateGameObject("LevelUpRing");
    root.AddComponent<Engine::ParticleSystem>().duration = 1.0f;
    return root;
  });
}

}  // namespace

StaffWorld::StaffWorld() {
  Engine::Application& app = world.App();
  auto store = std::make_unique<Engine::MemoryPrefsStore>();
  // The raw pointer has to be taken before the move on the next line, which leaves store empty.
  // The services own the object from then on.
  prefs = store.get();
  app.Services().Set<Engine::PrefsStore>(std::move(store));

  auto content = std::make_unique<GameContent>();
  // Makes one definition for each name of ChocoType. Casting the index to the enum relies on its
  // values running from 0 without gaps, in the order of names.
  for (size_t value = 0; value < EnumNames<ChocoType>::names.size(); ++value) {
    const auto kind = static_cast<ChocoType>(value);
    ObjectData definition;
    definition.type = kind;
    // IdleItems asks the pool by ToString(kind), so apart from Money the template name has to stay
    // equal to the enum name for the idle counts to be found.
    definition.templateName = kind == ChocoType::Money ? "Money" : std::string(ToString(kind));
    definition.meshName = ItemMeshName(kind);
    definition.price = 10;
    definition.moneyCount = 1;
    content->objectDatas.push_back(definition);
  }
  // Only the production agent gets steps above zero, so it is the one type here whose speed and
  // hand size are set up to grow with upgrades.
  content->aiDatas = {Agent(Const::StaffType::Production, ProductionSpeed, ProductionHand, ProductionSpeedStep, 1),
                      Agent(Const::StaffType::Vendor, 3.0f, 4, 0.0f, 0),
                      Agent(Const::StaffType::Casher, 3.0f, 0, 0.0f, 0),
                      Agent(Const::StaffType::Customer, 3.5f, 1, 0.0f, 0)};
  app.Services().Set<GameContent>(std::move(content));

  auto balance = std::make_unique<Data::ConfigDataObject>();
  config = balance.get();
  config->changeStateDelay = 0.3f;
  config->onHandDuration = 0.1f;
  config->bundleCount = BundleCount;
  config->onHandMaxCount = 10;
  config->playerDefaultStack = 10;
  config->playerDefaultSpeed = 5.0f;
  config->playerCartScaleList = {1.0f};
  config->aiUpgradeMoveSpeedMaxLevel = 5;
  config->aiUpgradeStackMaxLevel = 5;
  config->hireStaffMaxCount = 3;
  // Ownership passes to the global instance, but config still points at the same object, so a test
  // can change a balance value later through it.
  Data::ConfigDataObject::SetInstance(std::move(balance));
  RegisterItemArt(app);

  // These are defaults that BuildStage reads when it creates the roster. A test that wants other
  // wait points must assign rosterLayout before calling BuildStage; a later change does not reach
  // that stage.
  rosterLayout.position = {0.0f, 0.0f, -9.0f};
  rosterLayout.spawnPositions = {{-3.0f, 0.0f, -8.0f}, {0.0f, 0.0f, -8.0f}, {3.0f, 0.0f, -8.0f}};
  rosterLayout.vendorWaitPoints = {{VendorType::Dulcett, {-8.0f, 0.0f, 8.0f}}};
}

// The config instance is global, so it is cleared here to keep it from leaking into the next test.
// This body runs before the members are destroyed, so world is torn down with no config instance
// set.
StaffWorld::~StaffWorld() { Data::ConfigDataObject::SetInstance(nullptr); }

void StaffWorld::BuildStage(const std::function<void()>& layout, int32_t startTableCount) {
  Engine::Application& app = world.App();
  Engine::Scene& scene = world.ActiveScene();
  // AddTable numbers tables by the size of this list, so it must be empty for a new stage to start
  // again at Table_0.
  tables.clear();
  shelves.clear();
  app.BeginConstruction();
  Engine::GameObject& globals = world.Create("GlobalManagers");
  global = &globals.AddComponent<GlobalDataManager>();
  global->scenes = {"Stage0"};
  const StageManagers managers = BuildStageManagers(scene);
  data = &managers.data;
  flow = &managers.flow;
  flow->startTableCount = startTableCount;
  // The pool and the effect manager are components of the same object as the data manager.
  pool = data->GetGameObject().GetComponent<ObjectPool>();
  effects = data->GetGameObject().GetComponent<EffectManager>();
  effects->effects = {{EffectType::AILevelUp, &LevelUpEffect(app)}};
  roster = &BuildStaffManager(scene, rosterLayout);
  // Runs after data, pool and roster are set, because AddTable appends to data->tables, and before
  // the batch closes. The check is needed since calling an empty std::function throws.
  if (layout) layout();
  app.EndConstruction();

  Engine::NavMeshGeometry floor;
  floor.floors.push_back({Engine::Vector3::Zero(), {40.0f, 40.0f}});
  // The floor is built before BuildStage takes its first step, so agents have a mesh when they
  // start to move. A failed ASSERT leaves only BuildStage, not the test that called it.
  ASSERT_TRUE(scene.Service<Engine::NavigationWorld>().Build(floor).succeeded);
  ASSERT_TRUE(world.StepUntil([this] { return roster->IsInitEnd(); }, 200));
}

// Leaves the services, config and rosterLayout alone, so a following BuildStage works with the
// same store. The stage pointers are nulled so that none is left pointing at a destroyed object.
void StaffWorld::TearDownStage() {
  for (Engine::GameObject* root : world.ActiveScene().RootGameObjects()) world.App().Destroy(*root);
  world.Step();
  global = nullptr;
  data = nullptr;
  flow = nullptr;
  pool = nullptr;
  effects = nullptr;
  roster = nullptr;
  tables.clear();
  shelves.clear();
}

void StaffWorld::Save() {
  // Must come before SaveAll, so that the player's current state is in the record when it is
  // written.
  flow->UpdatePlayerInfo();
  ASSERT_TRUE(global->SaveAll());
}

Table& StaffWorld::AddTable(ChocoType kind, Engine::Vector3 position, int32_t places) {
  Engine::Scene& scene = world.ActiveScene();
  const auto index = static_cast<int32_t>(tables.size());
  Engine::GameObject& object = scene.CreateGameObject("Table_" + std::to_string(index));
  object.GetTransform().SetPosition(position);
  auto& table = object.AddComponent<Table>();
  table.index = index;
  table.targetData = kind;
  Engine::GameObject& visible = scene.CreateGameObject("Visible", &object.GetTransform());
  visible.SetActive(false);
  table.parentObject = visible;
  StorageLayout goods;
  goods.name = "Goods";
  // Counted from the world origin, unlike the spot and start below, which are local to the table.
  // For a table at (3, 0, 0) the goods go to (3, 0.8, 0), and the spot's local offset puts it at
  // (3, 0, -1.2).
  goods.position = position + Engine::Vector3{0.0f, 0.8f, 0.0f};
  goods.targetData = kind;
  goods.columns = places;
  goods.spacing = {0.2f, 0.2f, 0.2f};
  goods.withPointer = false;
  table.storage = BuildStorage(scene, goods, &object.GetTransform());
  Engine::GameObject& spot = scene.CreateGameObject("Spot_0", &object.GetTransform());
  spot.GetTransform().SetLocalPosition({0.0f, 0.0f, -1.2f});
  table.destinationData.destinations.emplace_back(spot.AddComponent<DestinationPoint>());
  Engine::GameObject& start = scene.CreateGameObject("Start", &object.GetTransform());
  start.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  table.startTrans = start.GetTransform();
  data->tables.emplace_back(table);
  tables.push_back(&table);
  return table;
}

Shelf& StaffWorld::AddShelf(ChocoType kind, Engine::Vector3 position, int32_t places) {
  Engine::Scene& scene = world.ActiveScene();
  StorageLayout stock;
  stock.name = "Shelf_" + std::string(ToString(kind));
  stock.position = position;
  stock.targetData = kind;
  stock.columns = places;
  stock.spacing = {0.25f, 0.25f, 0.25f};
  stock.isInitList = true;
  stock.withPointer = false;
  Shelf& shelf = BuildStorage<Shelf>(scene, stock);
  Engine::GameObject& spot = scene.CreateGameObject("StaffSpot", &shelf.GetTransform());
  spot.GetTransform().SetLocalPosition({0.0f, 0.0f, -1.2f});
  shelf.destinationData.destinations.emplace_back(spot.AddComponent<DestinationPoint>());
  // Nothing in this fixture switches the shelf on again; a shelf whose table never opens stays
  // inactive, and VendorTest relies on that.
  shelf.GetGameObject().SetActive(false);
  shelves.push_back(&shelf);
  return shelf;
}

// The counter object itself is not moved; its parts get absolute positions. With position (2, 0,
// 5) the cups are at (2, 0.8, 5) and the point at (2, 0, 3.8). The counter is neither listed in
// the fixture nor handed to data, so the test has to pass the returned reference on itself.
CupCounter& StaffWorld::AddCupCounter(Engine::Vector3 position, int32_t places) {
  Engine::GameObject& counter = world.Create("CupCounter");
  auto& cafe = counter.AddComponent<CupCounter>();
  StorageLayout cups;
  cups.name = "Cups";
  cups.position = position + Engine::Vector3{0.0f, 0.8f, 0.0f};
  cups.targetData = ChocoType::HotChocoCup;
  cups.columns = places;
  cups.isInitList = true;
  cups.withPointer = false;
  cafe.cups = BuildStorage(world.ActiveScene(), cups, &counter.GetTransform());
  Engine::GameObject& point = world.Create("CupPoint", &counter.GetTransform());
  point.GetTransform().SetPosition(position + Engine::Vector3{0.0f, 0.0f, -1.2f});
  cafe.point = point.GetTransform();
  return cafe;
}

void StaffWorld::Stock(Storage& storage, int32_t count) {
  const ObjectData* definition = storage.TargetObjectData();
  ASSERT_NE(definition, nullptr);
  const Engine::Template& source = *world.App().Templates().Find(definition->Template());
  for (int32_t i = 0; i < count; ++i) {
    Engine::GameObject& item = pool->CreateObject(definition->Template(), source, storage.GetTransform().Position(),
                                                  Engine::Quaternion::Identity());
    item.GetTransform().SetParent(&storage.GetTransform(), true);
    // A refused item ends the call at once: the items before it stay stocked, and the refused one
    // remains a child of the storage.
    ASSERT_TRUE(storage.PushObject(item.GetComponent<InteractionObjectBase>()));
  }
}

bool StaffWorld::StepUntil(const std::function<bool()>& condition, float seconds) {
  // The cast drops the fraction and the added step makes up for it, so the whole time is covered.
  // With a frame time of 0.02, 0.05 seconds give 2 + 1 = 3 steps, and 0 seconds still give one.
  return world.StepUntil(condition, static_cast<int>(seconds / world.FrameTime()) + 1);
}

ProductionAI& StaffWorld::HireProduction() {
  HFSMBase* hired = roster->HireStaff(Const::StaffKey::Production, true);
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_NE(hired, nullptr);
  return *dynamic_cast<ProductionAI*>(hired);
}

// Asks the roster afresh on each call, in the order of its list, and gives null when index is past
// the end.
VendorAI* StaffWorld::Vendor(size_t index) const {
  const std::vector<HFSMBase*> vendors = roster->GetStaffList(Const::StaffKey::Vendor);
  return index < vendors.size() ? dynamic_cast<VendorAI*>(vendors[index]) : nullptr;
}

StaffData& StaffWorld::Record() const { return global->GameProgressData()->GetStaffData(); }

size_t StaffWorld::IdleItems(ChocoType kind) const { return pool->IdleCount(ToString(kind)); }

}  // namespace Tavrin::Testing
