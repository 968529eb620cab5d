/*
 * Keeps a pile's notes and its money as two separate tallies that are settled during collection.
 * To add a note, the caller asks NextPosition where it lies and then calls Place, which raises the
 * count. Collect takes notes from the end of the list and pays through GiveMoney, which counts a
 * payment as handed out only when a flow manager took it.
 */
#include "game/floor/MoneyPile.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/floor/Feedback.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

InteractionObjectBase* MoneyPile::TakeNote(const Engine::Template* source, Engine::Vector3 position) {
  ObjectPool* pool = ManagerTable::ObjectPool();
  if (!pool || !source) return nullptr;
  Engine::GameObject& note = pool->CreateObject(Const::Key::Money, *source, position, Engine::Quaternion::Identity());
  return note.GetComponent<InteractionObjectBase>();
}

namespace {

constexpr int32_t kLayerNotes = 9;  ///< Notes in one 3 x 3 layer.
/// Layers before the pile starts again at the bottom.
constexpr int32_t kLayers = MoneyPile::LayoutNotes / kLayerNotes;
constexpr float kCollectSpeed = 3.0f;  ///< Flight speed of a collected note.

/// The note flies to target and goes back to the pool when it lands.
void FlyToCollector(InteractionObjectBase& note, Engine::Transform& target) {
  Engine::Ref<Engine::GameObject> object = note.GetGameObject();
  note.SetReturning();
  // The callback runs on landing, so it holds a Ref that can be tested then, not the note itself.
  note.Init(MoveType::Bezier, &target, kCollectSpeed, false, Engine::Vector3::Zero(), [object] {
    ObjectPool* pool = ManagerTable::ObjectPool();
    if (pool && object) pool->DestroyObject(Const::Key::Money, *object);
  });
}

}  // namespace

void MoneyPile::AddMoney(int32_t amount) {
  money = Engine::Mathf::SaturatingAdd(money, amount);
  paidIn += amount;
}

void MoneyPile::GiveMoney(int32_t amount) {
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!flow) return;
  flow->AddMoney(amount);
  handedOut += amount;
}

Engine::Vector3 MoneyPile::NextPosition(Engine::Vector3 corner, Engine::Vector3 extents) {
  const int32_t k = count;
  if (k <= 0) return corner;
  // Call this once per placed note: asking twice at the same multiple of 9 would count the layer
  // twice.
  if (k % kLayerNotes == 0) ++yCount;
  // The extents are half sizes, so 4 times them is two full notes. Note 31 goes to column 31 % 3 =
  // 1, layer 31 / 9 = 3 and row 10 % 3 = 1.
  return {corner.x + 4.0f * extents.x * static_cast<float>(k % 3),
          corner.y + 4.0f * extents.y * static_cast<float>((k / kLayerNotes) % kLayers),
          corner.z + 4.0f * extents.z * static_cast<float>((k / 3) % 3)};
}

void MoneyPile::Place(InteractionObjectBase* note) {
  moneyList.emplace_back(note);
  ++count;
}

void MoneyPile::Collect(Engine::Transform& target, bool stopOnNegativeMoney) {
  if (count <= 0) return;
  // With 20 notes listed the first action takes 2, and later ones take 9 each.
  int32_t layer = static_cast<int32_t>(moneyList.size() % kLayerNotes);
  if (layer == 0) layer = kLayerNotes;
  for (int32_t i = 0; i < layer; ++i) {
    // Money is only lowered while above 0, so this can stop the action only before its first note.
    if (stopOnNegativeMoney && money < 0) {
      money = 0;
      return;
    }
    if (moneyList.empty()) return;  // Never more notes taken than listed.
    const Engine::Ref<InteractionObjectBase> note = moneyList.back();
    moneyList.pop_back();
    --count;
    if (note) FlyToCollector(*note, target);
    // Three notes holding 10 money pay 1, 1 and then the remaining 8.
    if (count <= 0) {
      if (money > 0) GiveMoney(money);
      money = 0;
      if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->PlaySFX(Const::Sound::Purchase, 1.0f, 1.0f, false);
      return;
    }
    if (money > 0) {
      GiveMoney(1);
      --money;
    }
    PlayFeedback(Const::Sound::Get_Money);
  }
}

void MoneyPile::Reset() {
  count = 0;
  yCount = 0;
  money = 0;
}

}  // namespace Tavrin
