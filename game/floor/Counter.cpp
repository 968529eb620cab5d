#include "game/floor/Counter.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenRunner.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/floor/FloorAgents.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/ShoppingBag.h"
#include "game/flow/InGameDataManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {

constexpr float kNoteSpeed = 2.5f;   ///< Notes flying onto the pile.
constexpr float kHandOverSpeed = 3.0f;
constexpr float kPopDuration = 0.3f;  ///< [s]

Engine::Component& AsComponent(CounterCustomer& customer) {
  auto* component = dynamic_cast<Engine::Component*>(&customer);
  assert(component && "a counter customer is a component");
  return *component;
}

CounterCustomer* Live(const Engine::Ref<Engine::Component>& customer) {
  return dynamic_cast<CounterCustomer*>(customer.Get());
}


}  // namespace

void Counter::Awake() { destinationData.Init(); }

void Counter::Start() { StartRoutine(StartUp()); }

void Counter::OnDisable() {
  // Deactivation stops the routines: nothing runs any more.
  makeBagCor = false;
  paymentCor = false;
  processing = false;
}

CounterData* Counter::GetCounterData() const {
  GlobalDataManager* global = GlobalManagerTable::GlobalDataManager();
  GameProgressData* progress = global ? global->GameProgressData() : nullptr;
  return progress ? progress->GetCounterListData().GetCounterDataByType(type) : nullptr;
}

Engine::Routine Counter::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  GlobalDataManager* global = GlobalManagerTable::GlobalDataManager();
  GameProgressData* progress = global ? global->GameProgressData() : nullptr;
  if (!progress) co_return;
  CounterListData& records = progress->GetCounterListData();
  CounterData* data = records.GetCounterDataByType(type);
  if (!data) {
    CounterData fresh;
    fresh.Init(0, 0, type, false);
    records.AddData(fresh);
    recordReady = true;
    ShowCounter(false);
    co_return;
  }

  int32_t savedMoney = data->Money();
  if (savedMoney < 0) {
    Engine::Log::Error("Saved money {0} of counter {1} is negative; using 0", savedMoney, ToString(type));
    savedMoney = 0;
  }
  int32_t notes = data->MoneyObjCount();
  if (notes < 0 || notes > MoneyPile::MaxRestoredNotes) {
    const int32_t kept = std::clamp(notes, 0, MoneyPile::MaxRestoredNotes);
    Engine::Log::Error("Saved note count {0} of counter {1} is outside 0..{2}; using {3}", notes, ToString(type),
                       MoneyPile::MaxRestoredNotes, kept);
    notes = kept;
  }
  const bool open = data->IsOpen();
  pile.SetMoney(savedMoney);
  for (int32_t i = 0; i < notes; ++i) pile.Place(MoneyPile::TakeNote(moneyTemplate, GetPositionMoney()));
  recordReady = true;
  WriteRecord();
  ShowCounter(open);
}

void Counter::ShowCounter(bool show) {
  if (Engine::GameObject* visible = parent.Get()) {
    visible->SetActive(show);
  } else {
    GetGameObject().SetActive(show);
  }
}

void Counter::WriteRecord() {
  if (!recordReady) return;  // The saved pile is not restored yet: keep the record as it was saved.
  if (CounterData* data = GetCounterData()) data->UpdateData(pile.Money(), pile.Count(), type);
}

bool Counter::GetDestination(CounterCustomer& customer, DestinationPoint*& point) {
  const bool found = destinationData.GetEmptyPointBySequence(point);
  AddCustomer(customer, found ? point->Index() : GetWaitingCount());
  return found;
}

void Counter::AddCustomer(CounterCustomer& customer, int32_t index) {
  customer.SetCounterIndex(index);
  waitingCustomerList.emplace_back(AsComponent(customer));
}

void Counter::Exit() {
  if (!waitingCustomerList.empty()) waitingCustomerList.erase(waitingCustomerList.begin());
}

bool Counter::GetIsEmpty(int32_t index) const {
  if (index < 0 || index >= GetDestinationCount()) return false;
  return destinationData.GetEmptyByIndex(index);
}

DestinationPoint* Counter::GetPointByIndex(int32_t index) { return destinationData.GetPointByIndex(index); }

DestinationPoint* Counter::GetPointByIndex() { return GetPointByIndex(GetDestinationCount() - 1); }

Engine::Vector3 Counter::GetPositionMoney() {
  const Engine::Transform* corner = moneyTrans.Get();
  const Engine::Vector3 position = corner ? corner->Position() : GetTransform().Position();
  const Engine::MeshRenderer* mesh = moneyMesh.Get();
  const Engine::Vector3 extents =
      mesh && mesh->SharedMesh() ? mesh->SharedMesh()->GetBounds().extents : Engine::Vector3::Zero();
  return pile.NextPosition(position, extents);
}

void Counter::PayMent(int32_t count, int32_t money, CounterCustomer& customer) {
  pile.AddMoney(money);
  WriteRecord();
  paymentCor = true;
  // Not started on an inactive counter; a routine that is done at once has cleared the flag.
  if (!StartRoutine(PayMentProcess(count, AsComponent(customer)))) paymentCor = false;
}

Engine::Routine Counter::PayMentProcess(int32_t count, Engine::Ref<Engine::Component> customer) {
  for (int32_t i = 0; i < count; ++i) {
    const Engine::Component* payer = customer.Get();
    const Engine::Vector3 from = payer ? payer->GetTransform().Position() : GetPositionMoney();
    InteractionObjectBase* note = MoneyPile::TakeNote(moneyTemplate, from);
    if (note) note->Init(MoveType::Bezier, GetPositionMoney(), kNoteSpeed, false, Engine::Vector3::Zero());
    // A note that could not be made still counts, so the pile's money stays collectable.
    pile.Place(note);
    WriteRecord();
    co_await Engine::WaitForEndOfFrame{};
  }
  paymentCor = false;
  WriteRecord();
}

void Counter::GetMoney(PlayerController& player) {
  if (pile.Count() <= 0) return;
  pile.Collect(player.GetTransform(), false);
  WriteRecord();
}

void Counter::ResetMoney() {
  pile.Reset();
  WriteRecord();
}

void Counter::Open() {
  if (Engine::GameObject* visible = parent.Get()) visible->SetActive(true);
  Engine::Transform& transform = GetTransform();
  Engine::TweenRunner& tweens = Engine::Tweens(*this);
  tweens.Kill(transform);
  transform.SetLocalScale(Engine::Vector3::Zero());
  tweens.Scale(transform, 1.0f, kPopDuration).SetEase(Engine::Ease::OutBack);
  if (CounterData* data = GetCounterData()) {
    data->UdpateIsOpen(true);
  } else if (GlobalDataManager* global = GlobalManagerTable::GlobalDataManager(); global && global->GameProgressData()) {
    // Opened before its start routine made the record.
    CounterData fresh;
    fresh.Init(0, 0, type, true);
    global->GameProgressData()->GetCounterListData().AddData(fresh);
  }
}

void Counter::MakeBag(CounterCustomer& customer) {
  if (makeBagCor) return;
  makeBagCor = true;
  if (!StartRoutine(MakeBagProcess(AsComponent(customer)))) makeBagCor = false;
}

ShoppingBag* Counter::CreateBag() {
  ObjectPool* pool = ManagerTable::ObjectPool();
  if (!pool || !shoppingBag) {
    Engine::Log::Error("Counter {0} has no shopping bag to pack into", ToString(type));
    return nullptr;
  }
  const Engine::Transform* place = shoppingBagTrans.Get();
  const Engine::Vector3 position = place ? place->Position() : GetTransform().Position();
  Engine::GameObject& object = pool->CreateObject(shoppingBag->name, *shoppingBag, position, Engine::Quaternion::Identity());
  auto* bag = object.GetComponent<ShoppingBag>();
  if (!bag) {
    Engine::Log::Error("Template {0} of counter {1} is not a shopping bag", shoppingBag->name, ToString(type));
    pool->DestroyObject(shoppingBag->name, object);
    return nullptr;
  }
  Engine::Transform& transform = object.GetTransform();
  transform.SetLocalScale(Engine::Vector3::Zero());
  const Engine::Ref<Counter> self = this;
  Engine::Tweens(object).Scale(transform, 1.0f, kPopDuration).SetEase(Engine::Ease::OutBack).OnComplete([self] {
    if (Counter* counter = self.Get()) counter->processing = false;
  });
  bag->Init(type);
  return bag;
}

Engine::Routine Counter::MakeBagProcess(Engine::Ref<Engine::Component> customer) {
  processing = true;
  ShoppingBag* made = CreateBag();
  if (!made) {
    processing = false;
    makeBagCor = false;
    co_return;
  }
  const Engine::Ref<ShoppingBag> bag = made;
  co_await Engine::WaitUntil([this] { return !processing; });

  processing = true;
  int32_t packed = 0;
  while (true) {
    CounterCustomer* buyer = Live(customer);
    if (!buyer || !bag) {
      // The customer (or the bag) is gone: nothing is left to pack or hand over.
      processing = false;
      makeBagCor = false;
      co_return;
    }
    if (buyer->OnHandCount() > 0) {
      InBag(*bag, *buyer);
      ++packed;
      co_await Engine::WaitForEndOfFrame{};
      continue;
    }
    if (packed == 0) {
      // Came with empty hands: no item's landing would hand the bag over, so do it here.
      processing = false;
      buyer->Push(bag.Get());
    }
    co_await Engine::WaitUntil([this] { return !processing; });
    break;
  }

  CounterCustomer* buyer = Live(customer);
  if (!buyer || !bag) {
    processing = false;
    makeBagCor = false;
    co_return;
  }
  OnHandShoppingBag(*bag, *buyer);
  co_await Engine::WaitUntil([this] { return !processing; });
}

void Counter::InBag(ShoppingBag& bag, CounterCustomer& customer) {
  InteractionObjectBase* item = customer.Pop();
  if (!item) return;
  const int32_t remaining = customer.OnHandCount();
  Engine::Transform& bagTransform = bag.GetTransform();
  item->GetTransform().SetParent(&bagTransform, true);
  FlightCallback landed;
  if (remaining <= 0) {
    landed = [self = Engine::Ref<Counter>(this), holder = Engine::Ref<Engine::Component>(AsComponent(customer)),
              packedBag = Engine::Ref<ShoppingBag>(&bag)] {
      Counter* counter = self.Get();
      if (!counter) return;
      counter->processing = false;
      if (CounterCustomer* buyer = Live(holder); buyer && packedBag) buyer->Push(packedBag.Get());
    };
  }
  item->Init(MoveType::Bezier, &bagTransform, kHandOverSpeed, false, Engine::Vector3::Zero(), std::move(landed));
  item->DestroyProduction(1.0f);
}

void Counter::OnHandShoppingBag(ShoppingBag& bag, CounterCustomer& customer) {
  Engine::Transform* hand = customer.OnHand();
  if (!hand) hand = &AsComponent(customer).GetTransform();
  bag.GetTransform().SetParent(hand, true);
  bag.Init(MoveType::Bezier, hand, kHandOverSpeed, false, Engine::Vector3::Zero(),
           [self = Engine::Ref<Counter>(this)] {
             if (Counter* counter = self.Get()) {
               counter->makeBagCor = false;
               counter->processing = false;
             }
           });
}

}  // namespace Tavrin
