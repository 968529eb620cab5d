/*
 * Takes items from the player on the pad and sends them flying into the bin. OnInvoke decides how
 * many go per action, one ordinary item or a bundle of mini chocos, and Throw starts each flight
 * and arranges the return to the pool at its end.
 */
#include "game/floor/TrashBinFoothold.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/floor/Feedback.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

namespace {
constexpr float kThrowSpeed = 3.0f;
}

void TrashBinFoothold::OnInvoke() {
  FootHold::OnInvoke();
  PlayerController* thrower = Player();
  if (!thrower || thrower->CartIsEmpty()) return;
  InteractionObjectBase* item = thrower->RemoveOnHand();
  if (!item) return;
  if (!Const::MiniChocoes::IsMiniChoco(item->Key())) {
    Throw(*item);
    PlayFeedback(Const::Sound::Drop);
    return;
  }
  // A bundle: the item already taken is the first of up to N (at least that one is thrown).
  const int32_t bundle = std::max(1, Data::PlayData::MiniChocoData::BundleCount());
  for (int32_t i = 0; i < bundle; ++i) {
    // With a bundle of 4, pass 0 throws the item taken above and passes 1 to 3 each take another;
    // running out ends the action early.
    if (i > 0) item = thrower->RemoveOnHand();
    if (!item) return;
    Throw(*item);
    PlayFeedback(Const::Sound::Drop);
    // An ordinary item met inside a bundle has already left the player, so it is thrown too and
    // then ends the bundle.
    if (!Const::MiniChocoes::IsMiniChoco(item->Key())) return;
  }
}

void TrashBinFoothold::Throw(InteractionObjectBase& item) {
  Engine::Transform* bin = targetTrans.Get();
  if (!bin) bin = &GetTransform();
  item.GetTransform().SetParent(bin, true);
  // The callback runs when the flight ends, so it holds a reference it can test instead of relying
  // on the item still existing.
  Engine::Ref<Engine::GameObject> object = item.GetGameObject();
  item.SetReturning();
  item.Init(MoveType::Bezier, bin, kThrowSpeed, true, bin->LocalEulerAngles(), [object] {
    ObjectPool* pool = ManagerTable::ObjectPool();
    if (pool && object) pool->DestroyObject(ObjectPool::KeyOf(object->Name()), *object);
  });
}

}  // namespace Tavrin
