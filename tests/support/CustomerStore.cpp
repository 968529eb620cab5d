/*
 * Builds a small shop for customer tests: tables in a row, a counter, an exit, a customer spawner
 * and a player. The constructor installs the game content, the shared config and the templates,
 * which have to be there before BuildStore puts the scene together. BuildStore wires the objects
 * in one construction batch, waits until the flow reports that its setup has ended, and then opens
 * the counter. After that, tests fill tables with Stock, move the player on or off the counter pad
 * with StaffCounter, and look up customers and their place in the queue.
 */
#include "tests/support/CustomerStore.h"

#include <memory>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/agents/AgentBody.h"
#include "game/agents/AgentBuilders.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/agents/DestinationPoint.h"
#include "game/data/ConfigDataObject.h"
#include "game/data/GameContent.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterBuilders.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/DisplayBuilders.h"
#include "game/floor/DoorBuilder.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/InputManager.h"
#include "game/player/JoyStick.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ObjectPool.h"
#include "game/stages/ItemArt.h"

namespace Tavrin::Testing {

namespace {

constexpr Engine::Vector3 kCounterPosition{0.0f, 0.0f, 3.0f};
constexpr Engine::Vector3 kExitPosition{-4.0f, 0.0f, -6.0f};
constexpr Engine::Vector3 kSpawnPosition{4.0f, 0.0f, -5.0f};
// Where the player stands when the counter is not staffed, well away from the counter pad.
constexpr Engine::Vector3 kPlayerAside{-10.0f, 0.0f, -7.0f};
constexpr float kTableZ = 9.0f;
constexpr float kTableSpacing = 5.0f;  ///< [m]

// Describes one kind of goods. The template is named by ToString(kind), the same string Stock uses
// to find it, and a box template is named just for goods that need a box.
ObjectData Definition(ChocoType kind, int32_t price, int32_t notes, bool needBox) {
  ObjectData definition;
  definition.templateName = std::string(ToString(kind));
  definition.type = kind;
  definition.price = price;
  definition.moneyCount = notes;
  definition.meshName = ItemMeshName(kind);
  definition.uiImage = "Icons/Icon_" + std::string(ToString(kind));
  definition.needBoxObject = needBox;
  definition.boxTemplateName = needBox ? "Box" : "";
  return definition;
}

}  // namespace

CustomerStore::CustomerStore() {
  Engine::Application& app = world.App();
  app.Services().Set<Engine::PrefsStore>(std::make_unique<Engine::MemoryPrefsStore>());
  auto content = std::make_unique<GameContent>();
  content->objectDatas.push_back(Definition(ChocoType::Dulcett, DulcettPrice, DulcettNotes, false));
  content->objectDatas.push_back(Definition(ChocoType::MiniChoco_Dulcett, MiniPrice, MiniNotes, true));
  content->objectDatas.push_back(Definition(ChocoType::Glimms, GlimmsPrice, GlimmsNotes, false));
  content->objectDatas.push_back(Definition(ChocoType::HotChocoCup, CupPrice, CupNotes, false));
  // Each tuple holds the staff type, its speed and how many items it can carry.
  for (const auto& [type, speed, hand] :
       {std::tuple{Const::StaffType::Customer, CustomerSpeed, 1}, std::tuple{Const::StaffType::Production, 3.0f, 3},
        std::tuple{Const::StaffType::Vendor, 3.0f, 4}, std::tuple{Const::StaffType::Casher, 3.0f, 0}}) {
    ScriptableAIData agent;
    agent.staffType = type;
    agent.aiDefualtSpeed = speed;
    agent.aiDefaultHandStack = hand;
    content->aiDatas.push_back(agent);
  }
  // Ownership passes to the services here, so everything must be added to content before this
  // line.
  app.Services().Set<GameContent>(std::move(content));

  auto config = std::make_unique<Data::ConfigDataObject>();
  config->changeStateDelay = 0.3f;
  config->onHandDuration = 0.25f;
  config->onHandMaxCount = 10;
  config->playerDefaultStack = 10;
  config->playerDefaultSpeed = 5.0f;
  config->playerCartScaleList = {1.0f};
  config->bundleCount = 4;
  config->hireStaffMaxCount = 3;
  // The config is reached through a static instance and not through the app's services, so it is
  // shared by whatever runs in this process until the destructor clears it.
  Data::ConfigDataObject::SetInstance(std::move(config));

  RegisterItemArt(app);
  BuildCustomerTemplate(app.Templates());
}

// Takes the shared config away so that the next test does not inherit it. The body runs before the
// members are destroyed, so the world still exists at this point.
CustomerStore::~CustomerStore() { Data::ConfigDataObject::SetInstance(nullptr); }

// Can be called once the constructor has run. A failed ASSERT in here just returns to the calling
// test, which goes on unless it checks for a fatal failure.
void CustomerStore::BuildStore(const std::vector<TableSetup>& tableSetups, const SpawnerTuning& tuning,
                               int32_t openedTables) {
  Engine::Application& app = world.App();
  Engine::Scene& scene = world.ActiveScene();
  Engine::NavMeshGeometry geometry;
  geometry.floors.push_back({{0.0f, 0.0f, 3.0f}, {28.0f, 24.0f}});
  const Engine::NavMeshBuildResult built = scene.Service<Engine::NavigationWorld>().Build(geometry);
  ASSERT_TRUE(built.succeeded) << built.error;

  // One batch for the whole shop: fields set after AddComponent, such as startTableCount or the
  // spawner's tuning, are in place before the batch ends.
  app.BeginConstruction();
  Engine::GameObject& globals = world.Create("GlobalManagers");
  global = &globals.AddComponent<GlobalDataManager>();
  global->scenes = {"Stage0"};

  Engine::GameObject& stage = world.Create("StageManagers");
  pool = &stage.AddComponent<ObjectPool>();
  data = &stage.AddComponent<InGameDataManager>();
  flow = &stage.AddComponent<InGameFlowManager>();
  // A negative openedTables means every table starts open. With three setups, -1 gives 3 and 1
  // gives 1.
  flow->startTableCount = openedTables < 0 ? static_cast<int32_t>(tableSetups.size()) : openedTables;
  stage.AddComponent<InputManager>();
  flow->joyStick = world.Create("JoyStick").AddComponent<JoyStick>();
  flow->joyStick->GetGameObject().SetActive(false);

  // Centres the row on x = 0. Three tables give a firstX of -5 and stand at -5, 0 and 5; a single
  // table stands at 0. With no tables the value is not used.
  const float firstX = -0.5f * kTableSpacing * static_cast<float>(tableSetups.size() - 1);
  for (size_t i = 0; i < tableSetups.size(); ++i) {
    TableLayout layout;
    layout.name = "Table" + std::to_string(i);
    layout.targetData = tableSetups[i].kind;
    layout.index = static_cast<int32_t>(i);
    layout.position = {firstX + kTableSpacing * static_cast<float>(i), 0.0f, kTableZ};
    layout.customerSpots = tableSetups[i].spots;
    Table& table = BuildTable(scene, layout).table;
    // The game data and the fixture list the tables in the same order, which is also the order of
    // layout.index.
    data->tables.emplace_back(table);
    tables.push_back(&table);
  }

  CounterLayout counterLayout;
  counterLayout.position = kCounterPosition;
  counterLayout.type = counterType;
  const BuiltCounter builtCounter = BuildCounter(scene, counterLayout);
  // The members of builtCounter refer to components in the scene, so these addresses stay valid
  // after the local itself is gone.
  counter = &builtCounter.counter;
  counterPad = &builtCounter.counterPad;
  moneyPad = &builtCounter.moneyPad;

  VolumeLayout exitLayout;
  exitLayout.name = "Exit";
  exitLayout.position = kExitPosition;
  exitLayout.size = {2.0f, 1.0f};
  exit = &BuildExit(scene, exitLayout);
  Engine::GameObject& exitPoint = world.Create("ExitPoint");
  exitPoint.GetTransform().SetPosition(kExitPosition);
  data->exitPoint = exitPoint.GetTransform();

  CustomerSpawnerLayout spawnerLayout;
  spawnerLayout.position = kSpawnPosition;
  spawner = &BuildCustomerSpawner(scene, spawnerLayout);
  spawner->defaultSpawnTime = tuning.defaultSpawnTime;
  spawner->decreaseRatio = tuning.decreaseRatio;
  spawner->minSeconds = tuning.minSeconds;
  spawner->maxCustomerCountPerTable = tuning.maxCustomerCountPerTable;

  PlayerLook look;
  look.position = kPlayerAside;
  player = &BuildPlayer(scene, look);
  player->GetGameObject().SetLayer(PlayerLayer);
  // Called before the batch ends, so that whatever it adds is built together with the rest of the
  // shop.
  AddToStore(scene);
  app.EndConstruction();

  // The counter must not be opened before the flow has finished its setup; if that takes more than
  // 200 frames, the build counts as failed.
  ASSERT_TRUE(world.StepUntil([this] { return flow->IsInitEnd(); }, 200));
  counter->Open();
  world.StepSeconds(0.5f);  // The counter has popped in (its pads grow with it).
}

// Puts goods of the table's own kind on it, taken from the pool as in the game. A count the table
// has no room for makes PushObject refuse and fails the test.
void CustomerStore::Stock(Table& table, int32_t count) {
  const Engine::Template* source = world.App().Templates().Find(ToString(table.TargetData()));
  ASSERT_NE(source, nullptr);
  for (int32_t i = 0; i < count; ++i) {
    Engine::GameObject& item =
        pool->CreateObject(source->name, *source, table.GetTransform().Position(), Engine::Quaternion::Identity());
    auto* goods = item.GetComponent<InteractionObjectBase>();
    ASSERT_NE(goods, nullptr);
    // Asked for before PushObject, because the answer depends on what is already stored: it is the
    // place of the item about to be pushed.
    Engine::Transform* place = table.Stoage().GetTargetTrans();
    ASSERT_TRUE(table.Stoage().PushObject(goods));
    // Without a place the item stays where it was created, at the table's position.
    if (place) {
      item.GetTransform().SetParent(place, false);
      item.GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    }
  }
}

// Moves the player straight to the pad or away from it, without walking, then gives the counter
// two frames to take notice.
void CustomerStore::StaffCounter(bool staffed) {
  player->GetTransform().SetPosition(staffed ? counterPad->GetTransform().Position() : kPlayerAside);
  world.Step(2);
}

std::vector<CustomerAI*> CustomerStore::Customers() { return world.App().FindObjectsOfType<CustomerAI>(); }

// Returns the first customer found, or nullptr if none has appeared after maxFrames.
CustomerAI* CustomerStore::WaitForCustomer(int maxFrames) {
  if (!world.StepUntil([this] { return !Customers().empty(); }, maxFrames)) return nullptr;
  return Customers().front();
}

// Index of the customer's destination in the counter's list, or -1 when the customer has no
// destination or one that is not at the counter.
int32_t CustomerStore::QueueIndexOf(const CustomerAI& customer) const {
  const DestinationPoint* point = customer.Point();
  const auto& points = counter->destinationData.destinations;
  for (size_t i = 0; i < points.size(); ++i) {
    // The check of point matters for empty entries: an empty reference yields nullptr and would
    // otherwise match a customer without a destination.
    if (points[i].Get() == point && point) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace Tavrin::Testing
