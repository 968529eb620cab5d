/*
 * Runs one checkout desk: it keeps the list of waiting customers, packs the served one's goods
 * into a bag, and turns a payment into notes on the money pile. Packing and payment are routines
 * guarded by makeBagCor and paymentCor; within packing, processing stays set while the routine
 * waits for a pop-in or an item's flight to end. Changes to the pile go through WriteRecord, which
 * does nothing until StartUp has restored or made the saved record. Customers and bags are held as
 * Refs across waits and looked up again afterwards, because they may be destroyed meanwhile.
 */
#include "game/floor/Counter.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenRunner.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/RestoredValue.h"
#include "game/floor/FloorAgents.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/ShoppingBag.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {

constexpr float kNoteSpeed = 2.5f;   ///< Notes flying onto the pile.
constexpr float kHandOverSpeed = 3.0f;
constexpr float kPopDuration = 0.3f;  ///< [s]

// The customer's object must also derive from Engine::Component; the cast goes across to that base
// so that a Ref can be held to it.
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

// A stopped routine cannot clear its own flags; with makeBagCor left set, MakeBag would turn
// customers away after the counter is enabled again.
void Counter::OnDisable() {
  // Deactivation stops the routines: nothing runs any more.
  makeBagCor = false;
  paymentCor = false;
  processing = false;
}

GameProgressData* Counter::StageProgress() const {
  // A counter opened before its start routine ran (tests open at once) takes the progress then.
  if (!stageProgress) stageProgress = Readiness::SceneStageProgress();
  return stageProgress;
}

CounterData* Counter::GetCounterData() const {
  GameProgressData* progress = StageProgress();
  return progress ? progress->GetCounterListData().GetCounterDataByType(type) : nullptr;
}

Engine::Routine Counter::StartUp() {
  // The coin-place order says whether the counter has been bought, whatever its record says.
  co_await Engine::WaitUntil(Readiness::IsFlowReady);
  stageProgress = Readiness::SceneStageProgress();
  if (!stageProgress) co_return;
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const bool bought = flow && flow->IsCounterBought(type);
  CounterListData& records = stageProgress->GetCounterListData();
  CounterData* data = records.GetCounterDataByType(type);
  if (!data) {
    CounterData fresh;
    // A fresh record: open when its coin place was bought or the stage opens it from the start.
    const bool open = bought || isOpenAtStart;
    fresh.Init(0, 0, type, open);
    records.AddData(fresh);
    recordReady = true;
    ShowCounter(open);
    co_return;
  }

  const std::string key = stageProgress->RecordKey(Const::SaveDataKey::CounterData);
  const std::string kind(ToString(type));
  const int32_t savedMoney =
      ClampRestored(data->Money(), 0, std::numeric_limits<int32_t>::max(), key, "money of counter " + kind);
  const int32_t notes =
      ClampRestored(data->MoneyObjCount(), 0, MoneyPile::MaxRestoredNotes, key, "moneyObjCount of counter " + kind);
  // The purchase wins over a closed record, but not the other way round: an open record of a
  // counter that was not bought stays open.
  if (bought && !data->IsOpen()) {
    Engine::Log::Error("Saved {0} has the bought counter {1} closed; it opens", key, kind);
    data->UdpateIsOpen(true);
  }
  pile.SetMoney(savedMoney);
  // The position is worked out before Place counts the note, so each pass gets the next place of
  // the pile.
  for (int32_t i = 0; i < notes; ++i) pile.Place(MoneyPile::TakeNote(moneyTemplate, GetPositionMoney()));
  recordReady = true;
  WriteRecord();
  ShowCounter(data->IsOpen());
}

// When parent is a child of this object, as BuildCounter sets it up, hiding it keeps this
// component active and its routines running. Without a parent the counter's own object is
// switched, and hiding it stops them.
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
  // The waiting count is read before the customer is added: with three points taken and three
  // customers waiting, the fourth gets index 3.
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
  // Set before StartRoutine because a routine with no notes to fly can finish inside that call;
  // setting it afterwards would undo its clearing.
  paymentCor = true;
  // Not started on an inactive counter; a routine that is done at once has cleared the flag.
  if (!StartRoutine(PayMentProcess(count, AsComponent(customer)))) paymentCor = false;
}

// Places one note per frame: a count of 3 raises the pile's count over three frames, and
// paymentCor clears after the third wait. If the payer is destroyed in between, the remaining
// notes start at their place on the pile instead of at the customer.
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
  // The note count decides, not the money: money added by PayMent cannot be collected until a note
  // has been placed.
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
  } else if (GameProgressData* progress = StageProgress()) {
    // Opened before its start routine made the record.
    CounterData fresh;
    fresh.Init(0, 0, type, true);
    progress->GetCounterListData().AddData(fresh);
  }
}

// makeBagCor stays set from here until the bag lands in the customer's hands, the routine gives up
// or the counter is disabled; calls in that time are ignored.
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
  // The tween runs on the bag, which can outlive the counter, so the callback holds a Ref instead
  // of this.
  const Engine::Ref<Counter> self = this;
  Engine::Tweens(object).Scale(transform, 1.0f, kPopDuration).SetEase(Engine::Ease::OutBack).OnComplete([self] {
    if (Counter* counter = self.Get()) counter->processing = false;
  });
  bag->Init(type);
  return bag;
}

// With three goods in hand, InBag runs on three successive frames; the third call sees nothing
// left and gives that item the landing callback. The next pass finds empty hands with packed at 3,
// waits for that landing, and then OnHandShoppingBag flies the bag over.
Engine::Routine Counter::MakeBagProcess(Engine::Ref<Engine::Component> customer) {
  processing = true;
  ShoppingBag* made = CreateBag();
  if (!made) {
    processing = false;
    makeBagCor = false;
    co_return;
  }
  const Engine::Ref<ShoppingBag> bag = made;
  packingBag = made;
  co_await Engine::WaitUntil([this] { return !processing; });

  // Raised again after the pop-in, so that the wait behind the last item holds until its landing
  // clears the flag.
  processing = true;
  int32_t packed = 0;
  while (true) {
    CounterCustomer* buyer = Live(customer);
    if (!buyer || !bag) {
      // The customer (or the bag) is gone: nothing is left to pack or hand over.
      DropPackingBag();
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
      packingBag = nullptr;
      buyer->Push(bag.Get());
    }
    co_await Engine::WaitUntil([this] { return !processing; });
    break;
  }

  CounterCustomer* buyer = Live(customer);
  if (!buyer || !bag) {
    DropPackingBag();
    processing = false;
    makeBagCor = false;
    co_return;
  }
  OnHandShoppingBag(*bag, *buyer);
  co_await Engine::WaitUntil([this] { return !processing; });
}

ShoppingBag* Counter::PackingBag() const { return packingBag.Get(); }

void Counter::DropPackingBag() {
  ShoppingBag* bag = packingBag.Get();
  // Cleared before the bag goes back to the pool, so PackingBag() cannot hand out a returned bag;
  // a second call finds nothing to do.
  packingBag = nullptr;
  if (!bag) return;
  if (ObjectPool* pool = ManagerTable::ObjectPool(); pool && shoppingBag) {
    pool->DestroyObject(shoppingBag->name, bag->GetGameObject());
  }
}

void Counter::InBag(ShoppingBag& bag, CounterCustomer& customer) {
  InteractionObjectBase* item = customer.Pop();
  if (!item) return;
  // Read after Pop, so only the item that empties the customer's hands gets the callback; earlier
  // ones land without any effect on the routine.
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
      if (CounterCustomer* buyer = Live(holder); buyer && packedBag) {
        // From here DropPackingBag leaves the bag alone, as the customer holds it. If the customer
        // is gone, packingBag stays set and the routine returns the bag to the pool.
        counter->packingBag = nullptr;
        buyer->Push(packedBag.Get());
      }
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
               // Clearing makeBagCor on landing, not on departure, keeps IsEndBagRoutine() false
               // while the bag is in the air.
               counter->makeBagCor = false;
               counter->processing = false;
             }
           });
}

}  // namespace Tavrin
