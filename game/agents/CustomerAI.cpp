/*
 * Carries a customer from spawn to pool: it builds the three states, keeps the payment figures and
 * empties the hands. A visit runs from Init() through SetNeedPay() and PayMent() to Clear(), which
 * ReturnToPool() calls before giving the customer up. Whether it has paid is not stored but
 * follows from payment and needMoneyCount, so both are reset together. Without a pool, objects are
 * only deactivated.
 */
#include "game/agents/CustomerAI.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/Cup.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/agents/CustomerStates.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

namespace {
/// a + b, held within the 32-bit range.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Added in 64 bits and then clamped: 2,000,000,000 + 1,000,000,000 gives 2,147,483,647 instead
  // of a negative sum.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

CustomerAI::CustomerAI() {
  myType = Const::StaffType::Customer;
  wantProductionCount = 1;
}

void CustomerAI::GenerateState() {
  AddState(Const::StateType::Wait, std::make_unique<CustomerWaitState>(*this));
  AddState(Const::StateType::Move, std::make_unique<CustomerMoveState>(*this));
  AddState(Const::StateType::Interaction, std::make_unique<CustomerInteractionState>(*this));
}

void CustomerAI::Start() {
  // Data that is already set is kept; the lookup only fills a gap.
  if (!myData) {
    InGameDataManager* data = ManagerTable::InGameDataManager();
    ScriptableAIData* found = nullptr;
    if (data && data->TryGetScriptableAIData(Const::Key::Customer, found)) myData = found;
  }
  if (Engine::NavMeshAgent* navigation = Agent(); navigation && myData) navigation->SetSpeed(myData->aiDefualtSpeed);
}

bool CustomerAI::IsOnCanvas() const {
  const Engine::GameObject* balloon = canvasObject.Get();
  return balloon && balloon->ActiveSelf();
}

void CustomerAI::SetCafeTable(Tavrin::CafeTable* table) {
  // A second table is ignored while one is held. To change tables, pass nullptr first.
  if (!cafeTable || !table) cafeTable = table;
}

void CustomerAI::Init(int32_t count) {
  ClearHand();
  wantProductionCount = count;
  totalPrice = 0;
  // Has to be below needMoneyCount: with 0 here, 0 >= 0 would count the customer as paid before it
  // has taken anything.
  payment = -1;
  needMoneyCount = 0;
  // Comes last, so the Move state starts from the reset figures.
  ForceChangeState(Const::StateType::Move, false);
}

void CustomerAI::Clear() {
  ObjectPool* pool = ManagerTable::ObjectPool();
  for (const auto& held : OnHandObjects()) {
    InteractionObjectBase* item = held.Get();
    if (!item) continue;
    // The items inside go back to the pool before the container that is their parent does.
    if (auto* container = dynamic_cast<Cup*>(item)) container->Clear();
    Engine::GameObject& object = item->GetGameObject();
    if (pool) {
      pool->DestroyObject(ObjectPool::KeyOf(object.Name()), object);
    } else {
      object.SetActive(false);
    }
  }
  // Only after the loop, which reads the hand to find what to return.
  ClearHand();
  needMoneyCount = 0;
  wantProductionCount = 1;
  cafeTable = nullptr;
  SetPoint(nullptr);
  isInOffice = false;
  StopAllRoutines();
  payment = -1;
}

void CustomerAI::SetNeedPay(int32_t moneyCount, int32_t price) {
  payment = 0;
  // Amounts add up over calls: 3 and then 2 notes make 5, and payment 0 stays below that until
  // PayMent(). If the sum is 0, the customer counts as paid at once.
  needMoneyCount = SaturatingAdd(needMoneyCount, moneyCount);
  totalPrice = SaturatingAdd(totalPrice, price);
}

void CustomerAI::OnOffCanvas(bool isOn, const Engine::Sprite* targetSprite) {
  // A null sprite keeps the current picture, so the balloon can be hidden without naming one.
  if (targetSprite) {
    if (Engine::Image* picture = image.Get()) picture->SetSprite(*targetSprite);
  }
  if (Engine::GameObject* balloon = canvasObject.Get()) balloon->SetActive(isOn);
}

void CustomerAI::ReturnToPool() {
  // Runs before the customer is handed back, so that it does not enter the pool still holding
  // items or a cafe table.
  Clear();
  if (ObjectPool* pool = ManagerTable::ObjectPool()) {
    pool->DestroyObject(Const::Key::Customer, GetGameObject());
  } else {
    GetGameObject().SetActive(false);
  }
  // The spawner counted this customer in; it leaves without passing the exit.
  if (CustomerSpawnManager* spawner = ManagerTable::CustomerSpawnManager()) spawner->SubCustomerCount();
}

}  // namespace Tavrin
