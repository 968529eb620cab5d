/*
 * Runs a cafe table from seating to clearing away. Customers and cups are added from outside,
 * SetStartTimer reports each one who has begun, and Update then uses up one cup per period,
 * tipping for each. When the last cup goes, EndTimer sends the customers off, frees the seats and
 * lays trash, which PopTrash hands out until the table is clean. Level and dirty state are written
 * to the saved record as they change, and Init brings them back.
 */
#include "game/cafe/CafeTable.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenRunner.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/DestinationPoint.h"
#include "game/cafe/CafeController.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/ListRecords.h"
#include "game/data/ObjectData.h"
#include "game/data/RestoredValue.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/TipBox.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {
constexpr float CupSpeed = 3.0f;
constexpr float PopSeconds = 0.3f;
constexpr float LevelPopSeconds = 0.5f;

// The pool key is derived from the object's name. Without a pool the object is only hidden.
void ReturnToPool(Engine::GameObject& object) {
  if (ObjectPool* pool = ManagerTable::ObjectPool()) {
    pool->DestroyObject(ObjectPool::KeyOf(object.Name()), object);
  } else {
    object.SetActive(false);
  }
}

float CupPeriod(int32_t level) {
  const CafeController* cafe = ManagerTable::CafeController();
  return cafe ? cafe->GetTableTimerTime(level) : 0.0f;
}
}  // namespace

// Gives null before Init or when the position has no record, so each use has to check it.
CafeTableData* CafeTable::MyData() const { return records ? records->GetDataByIndex(recordPosition) : nullptr; }

void CafeTable::Awake() { destinationData.Init(); }

void CafeTable::Start() { StartRoutine(StartUp()); }

Engine::Routine CafeTable::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsFlowReady);
  timerTime = CupPeriod(curLevel);
  startTimer = {false, false};
  isStarted = true;
}

void CafeTable::Init(CafeTableDataList& list, int32_t position) {
  records = &list;
  recordPosition = position;
  const CafeTableData* data = MyData();
  if (!data) {
    Engine::Log::Error("CafeTable {0}: no record at position {1} of the cafe table list", GetGameObject().Name(),
                       position);
    return;
  }
  const GameProgressData* progress = Readiness::SceneStageProgress();
  // Three table models allow levels 0 to 2, so a saved level of 7 comes back as 2; an empty list
  // allows only 0.
  const int32_t topLevel = std::max(static_cast<int32_t>(levelObject.size()) - 1, 0);
  curLevel = ClampRestored(data->Level(), 0, topLevel,
                           progress ? progress->RecordKey(Const::SaveDataKey::CafeTableListData) : "cafe tables",
                           fmt::format("level of cafe table {0}", data->Index()));
  // Writes a corrected level back, so the record agrees with what is shown.
  if (curLevel != data->Level()) MyData()->UpdateLevel(curLevel);
  isDirty = data->IsDirty();
  ShowLevel(curLevel);
  // The check for an empty list keeps a second Init from laying trash twice.
  if (isDirty && trashList.empty()) CreateTrash();
  if (TipBox* box = tipBox.Get()) box->Init(*data);
}

// Shows the one model of each list whose position equals level. A chair list too short for the
// level shows none.
void CafeTable::ShowLevel(int32_t level) {
  for (auto* models : {&levelObject, &chairLevelObject_1, &chairLevelObject_2}) {
    for (size_t i = 0; i < models->size(); ++i) {
      if (Engine::GameObject* model = (*models)[i].Get()) model->SetActive(static_cast<int32_t>(i) == level);
    }
  }
}

void CafeTable::AddCustomer(CustomerAI& customer) { customers.emplace_back(customer); }

DestinationPoint* CafeTable::GetDestinationPoint() {
  DestinationPoint* seat = nullptr;
  return destinationData.GetEmptyPoint(seat) ? seat : nullptr;
}

void CafeTable::AddChoco(InteractionObjectBase* choco) {
  if (!choco) return;
  if (chocoes.size() >= chocoTransList.size()) {
    ReturnToPool(choco->GetGameObject());  // No place left: the cup is lost.
    return;
  }
  // The number of cups is also the index of the next free place. This holds because cups are only
  // taken from the end of the list.
  Engine::Transform* place = chocoTransList[chocoes.size()].Get();
  choco->GetTransform().SetParent(&GetTransform(), true);
  if (place) choco->Init(MoveType::Bezier, place, CupSpeed, false, Engine::Vector3::Zero());
  chocoes.emplace_back(choco);
}

// Sets the first flag still false. Only the number of set flags matters, not whose they are, and
// calls beyond the last flag do nothing.
void CafeTable::SetStartTimer() {
  for (bool& started : startTimer) {
    if (started) continue;
    started = true;
    return;
  }
}

int32_t CafeTable::TakenSeats() const {
  int32_t taken = 0;
  for (const auto& seat : destinationData.destinations) taken += seat && seat->IsFull() ? 1 : 0;
  return taken;
}

void CafeTable::Update() {
  if (!isStarted) return;
  const int32_t drinking = static_cast<int32_t>(std::count(startTimer.begin(), startTimer.end(), true));
  // Everyone with a seat must be sitting with their cups down (a companion may be on the way).
  if (drinking == 0 || drinking < TakenSeats() || chocoes.empty()) {
    loneTime = 0.0f;
    return;
  }
  const float deltaTime = GetClock().DeltaTime();
  // A customer alone at the table first waits LoneDrinkerWait seconds. This wait is not counted
  // into the cup's time.
  if (drinking < SeatCount && loneTime < LoneDrinkerWait) {
    loneTime += deltaTime;
    return;
  }
  time += deltaTime;
  if (time < timerTime) return;

  // Tips come before the cup goes, because removing the last one leads to EndTimer, which empties
  // customers.
  TipAll();
  RemoveTopCup();
  if (chocoes.empty()) {
    EndTimer();
    return;
  }
  time = 0.0f;
  // Read again for each cup, so a level gained in the middle of a cup changes the pace from the
  // next one on.
  timerTime = CupPeriod(curLevel);
}

void CafeTable::TipAll() {
  const CafeController* cafe = ManagerTable::CafeController();
  TipBox* box = tipBox.Get();
  if (!cafe || !box) return;
  const int32_t count = cafe->GetTipCount(curLevel);
  const int32_t price = cafe->GetTipPrice(curLevel);
  // Each seated customer tips separately: with two customers and a count of 3, the record's tip
  // count grows by 6 per cup.
  for (const Engine::Ref<CustomerAI>& seated : customers) {
    CustomerAI* customer = seated.Get();
    if (!customer) continue;
    if (CafeTableData* data = MyData()) {
      // Written before the box takes the tip, hence the price added to its money here. The
      // saturating sums stop at the limit instead of wrapping round.
      data->UpdateTipInfo(Engine::Mathf::SaturatingAdd(data->TipCount(), count),
                          Engine::Mathf::SaturatingAdd(box->Money(), price));
    }
    box->Tip(price, count, *customer);
  }
}

void CafeTable::RemoveTopCup() {
  // Skips entries whose object is gone and stops after the first live cup.
  while (!chocoes.empty()) {
    InteractionObjectBase* cup = chocoes.back().Get();
    chocoes.pop_back();
    if (!cup) continue;
    Engine::Transform& transform = cup->GetTransform();
    Engine::TweenRunner& tweens = Engine::Tweens(*this);
    // Ends tweens still running on the cup, which would otherwise work against the shrinking.
    tweens.Kill(transform);
    Engine::Ref<Engine::GameObject> object = cup->GetGameObject();
    cup->SetReturning();
    // The callback holds a reference and checks it, as the cup may be destroyed during the tween.
    // The scale is set back to one so that a reused cup is not invisible.
    tweens.Scale(transform, Engine::Vector3::Zero(), PopSeconds).SetEase(Engine::Ease::OutBack).OnComplete([object] {
      if (!object) return;
      ReturnToPool(*object);
      object->GetTransform().SetLocalScale(Engine::Vector3::One());
    });
    return;
  }
}

void CafeTable::EndTimer() {
  // Set before the customers are sent off, so whatever their state change triggers already finds
  // the table dirty.
  isDirty = true;
  // A copy, so that a state change which alters customers cannot upset the loop.
  const std::vector<Engine::Ref<CustomerAI>> leaving = customers;
  for (const Engine::Ref<CustomerAI>& seated : leaving) {
    if (CustomerAI* customer = seated.Get()) customer->ForceChangeState(Const::StateType::Move, false);
  }
  customers.clear();
  chocoes.clear();
  startTimer = {false, false};
  loneTime = 0.0f;
  destinationData.Clear();
  CreateTrash();
  if (CafeTableData* data = MyData()) data->UpdateIsDirty(true);
  time = 0.0f;
  timerTime = CupPeriod(curLevel);
}

void CafeTable::CreateTrash() {
  // The definition is looked up once and kept; after a failed lookup the next call tries again.
  if (!trashData) {
    InGameDataManager* data = ManagerTable::InGameDataManager();
    if (!data || !data->TryGetObjectData(ChocoType::Trash, trashData)) trashData = nullptr;
  }
  ObjectPool* pool = ManagerTable::ObjectPool();
  const Engine::Template* source = trashData ? App().Templates().Find(trashData->Template()) : nullptr;
  if (!pool || !source) {
    Engine::Log::Error("CafeTable {0}: cannot lay trash (no pool or no Trash definition and template)",
                       GetGameObject().Name());
    return;
  }
  for (const Engine::Ref<Engine::Transform>& point : trashPoint) {
    if (!point) continue;
    Engine::GameObject& object =
        pool->CreateObject(trashData->Template(), *source, point->Position(), point->Rotation());
    Engine::Transform& transform = object.GetTransform();
    // Starts at nothing and grows to full size, so the trash pops up.
    transform.SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens(*this).Scale(transform, Engine::Vector3::One(), PopSeconds).SetEase(Engine::Ease::OutBack);
    if (auto* item = object.GetComponent<InteractionObjectBase>()) trashList.emplace_back(item);
  }
}

InteractionObjectBase* CafeTable::PopTrash() {
  InteractionObjectBase* item = nullptr;
  while (!item && !trashList.empty()) {
    item = trashList.back().Get();
    trashList.pop_back();
  }
  if (!item) return nullptr;
  // With two pieces lying, the first call leaves the table dirty and the second makes it clean and
  // saves that.
  if (trashList.empty()) {
    isDirty = false;
    if (CafeTableData* data = MyData()) data->UpdateIsDirty(false);
  }
  return item;
}

void CafeTable::LevelUp() {
  const int32_t next = curLevel + 1;
  if (next >= static_cast<int32_t>(levelObject.size())) return;  // Top level: nothing changes.
  curLevel = next;
  ShowLevel(curLevel);
  Engine::TweenRunner& tweens = Engine::Tweens(*this);
  for (auto* models : {&levelObject, &chairLevelObject_1, &chairLevelObject_2}) {
    // The chair lists may be shorter than the table's; those have no model for this level and are
    // passed over.
    if (static_cast<size_t>(curLevel) >= models->size()) continue;
    Engine::GameObject* model = (*models)[static_cast<size_t>(curLevel)].Get();
    if (!model) continue;
    Engine::Transform& transform = model->GetTransform();
    tweens.Kill(transform);
    model->SetActive(true);
    // Set after Kill, so no earlier tween can overwrite the zero from which the model grows.
    transform.SetLocalScale(Engine::Vector3::Zero());
    tweens.Scale(transform, Engine::Vector3::One(), LevelPopSeconds).SetEase(Engine::Ease::OutBack);
  }
  PlayEffect();
  if (CafeTableData* data = MyData()) data->UpdateLevel(curLevel);
}

void CafeTable::PlayEffect() {
  if (Engine::ParticleSystem* particles = effect.Get()) particles->Replay();
}

}  // namespace Tavrin
