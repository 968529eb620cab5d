/*
 * Builds the store that the cafe tests run in and drives it past the slow parts. The constructor
 * adds the trash record and the spawn tuning before a stage is built, and the store's build then
 * comes back through AddToStore, which places the cafe and joins its tables and counter to the
 * store's own. Restart saves, destroys the stage and builds it again from the same settings.
 * SeatCustomer and PlayerEnters set up a seated customer or a trigger contact directly, so a test
 * need not wait for anyone to walk.
 */
#include "tests/game/cafe/CafeStore.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/agents/DestinationPoint.h"
#include "game/data/Const.h"
#include "game/data/GameContent.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ObjectPool.h"
#include "game/stages/ItemArt.h"

namespace Tavrin::Testing {

CafeStore::CafeStore() {
  ObjectData trash;
  trash.type = ChocoType::Trash;
  trash.templateName = std::string(ToString(ChocoType::Trash));
  trash.meshName = ItemMeshName(ChocoType::Trash);
  world.App().Services().Find<GameContent>()->objectDatas.push_back(trash);
  // Customers come only when a test stocks the cup table.
  tuning.maxCustomerCountPerTable = 2;
  tuning.defaultSpawnTime = 0.5f;
  tuning.minSeconds = 0.5f;
}

void CafeStore::AddToStore(Engine::Scene& scene) {
  CafeLayout layout;
  layout.counterPosition = {9.0f, 0.0f, -6.0f};
  layout.hotChocoTablePosition = {-9.0f, 0.0f, 9.0f};
  layout.hotChocoTableIndex = 1;
  layout.stationPosition = {-9.0f, 0.0f, 2.0f};
  layout.shelfPoint = {-7.5f, 0.0f, 0.8f};
  layout.tables = {{{6.0f, 0.0f, 12.0f}}, {{10.0f, 0.0f, 12.0f}}, {{10.0f, 0.0f, 7.0f}, 90.0f}};
  layout.trashBinPosition = {12.0f, 0.0f, 0.0f};
  // Two entries for each list, levels 0 and 1: a cup takes 1 second at both, and a tip is 2 notes
  // worth 5 at level 0 or 3 notes worth 9 at level 1.
  layout.stat = {{CupPeriod, CupPeriod}, {TipNotes, TipNotes + 1}, {TipMoney, TipMoney + 4}};
  cafe.emplace(BuildCafe(scene, layout));
  // The order must agree with hotChocoTableIndex: the one store table is at 0, so the display
  // table lands at 1 and the station's table at 2.
  data->tables.emplace_back(cafe->hotChocoTable.table);
  data->tables.emplace_back(cafe->machineTable);
  // Cup customers pay at the cafe's counter: it is the store's counter here.
  counter = &cafe->counter.counter;
  counterPad = &cafe->counter.counterPad;
  moneyPad = &cafe->counter.moneyPad;
}

void CafeStore::Restart() {
  flow->UpdatePlayerInfo();
  ASSERT_TRUE(global->SaveAll());
  for (Engine::GameObject* root : world.ActiveScene().RootGameObjects()) world.App().Destroy(*root);
  world.Step();
  // Both still refer to the destroyed stage. The build fills cafe again through AddToStore, and
  // the wait below already reads the new controller.
  tables.clear();
  cafe.reset();
  BuildStore(storeTables, tuning, openedStoreTables);
  ASSERT_TRUE(world.StepUntil([this] { return Controller().IsInitEnd(); }, 100));
}

CustomerAI& CafeStore::SeatCustomer(CafeTable& table, int32_t cups) {
  DestinationPoint* seat = table.GetDestinationPoint();
  EXPECT_NE(seat, nullptr);
  // EXPECT_NE does not stop the helper, so a missing seat falls back to the table's own position
  // instead of being dereferenced.
  const Engine::Vector3 at = seat ? seat->GetTransform().Position() : table.GetTransform().Position();
  const Engine::Template* body = world.App().Templates().Find(Const::Key::Customer);
  auto* customer =
      pool->CreateObject(Const::Key::Customer, *body, at, Engine::Quaternion::Identity()).GetComponent<CustomerAI>();
  customer->Init(cups);
  customer->SetNeedPay(0, 0);
  const Engine::Template* cup = world.App().Templates().Find(ToString(ChocoType::HotChocoCup));
  for (int32_t i = 0; i < cups; ++i) {
    Engine::GameObject& item = pool->CreateObject(cup->name, *cup, at, Engine::Quaternion::Identity());
    item.GetTransform().SetParent(customer->OnHand(), true);
    customer->Push(item.GetComponent<InteractionObjectBase>());
  }
  customer->SetPoint(seat);
  table.AddCustomer(*customer);
  customer->SetCafeTable(&table);
  // The state is forced last, so that the customer enters it with its seat, table and cups already
  // set.
  customer->ForceChangeState(Const::StateType::Interaction, true);
  return *customer;
}

void CafeStore::PlayerEnters(Engine::Component& volume) {
  Engine::Collider& body = *player->GetComponent<Engine::Collider>();
  for (const auto& component : volume.GetGameObject().Components()) component->OnTriggerEnter(body);
}

}  // namespace Tavrin::Testing
