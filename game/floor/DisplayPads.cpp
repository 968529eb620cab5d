/*
 * Moves goods between the player and a storage, one action per OnInvoke. The shelf pad pops items,
 * registers them with the player and flies them to a cart slot or to the hands; the table pad
 * takes an item of its kind back from the player and pushes it into the table's storage.
 * Bookkeeping is done before the flight starts, so the counts are right while items are still in
 * the air. The drop sound comes last and is skipped by the early returns.
 */
#include "game/floor/DisplayPads.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/floor/Cart.h"
#include "game/floor/ChocoPointer.h"
#include "game/floor/Feedback.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Storage.h"
#include "game/player/MiniChocoBundle.h"
#include "game/player/PlayerController.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

namespace {
constexpr float kHandoverSpeed = 3.0f;
}

void ShelfFootHold::OnExit() {
  FootHold::OnExit();
  targetTrans = nullptr;
}

bool ShelfFootHold::TakeOneToCart(PlayerController& player) {
  // Checked before the pop, so that an item never leaves the shelf without a place to go.
  if (!targetTrans) return false;
  InteractionObjectBase* item = storage->PopObject();
  if (!item) return false;
  if (Cart* cart = player.Cart()) item->GetTransform().SetParent(&cart->GetTransform(), true);
  player.AddOnHand(*item);
  item->Init(MoveType::Bezier, targetTrans.Get(), kHandoverSpeed, true, targetTrans->LocalEulerAngles());
  return true;
}

void ShelfFootHold::OnInvoke() {
  FootHold::OnInvoke();
  PlayerController* holder = Player();
  if (!holder || !storage || holder->OnHandTrash() || holder->IsFull() || storage->GetObjectCount() <= 0) return;
  const ChocoType kind = storage->TargetData();
  const bool bundle = Const::MiniChocoes::IsMiniChoco(kind);
  const int32_t bundleSize = MiniChocoBundle::Size();

  if (holder->IsCartShown()) {
    targetTrans = holder->GetCurCartTrans(targetData);
    if (!targetTrans) return;
    if (bundle) {
      // The slot is asked for again before each item, because AddOnHand may have changed which one
      // is next. If the shelf runs out after two items, those two stay on the cart and the sound
      // still plays, unlike in the hand branch below.
      for (int32_t i = 0; i < bundleSize; ++i) {
        if (storage->GetObjectCount() <= 0) break;
        targetTrans = holder->GetCurCartTrans(targetData);
        if (!targetTrans || !TakeOneToCart(*holder)) break;
      }
    } else {
      TakeOneToCart(*holder);
    }
  } else if (bundle) {
    for (int32_t i = 0; i < bundleSize; ++i) {
      targetTrans = holder->GetTargetTrans(kind);
      InteractionObjectBase* item = storage->PopObject();
      if (!item) return;  // Ran dry mid-bundle: no sound for this action.
      holder->AddOnHand(*item);
      // Each callback keeps its own copy, since targetTrans is overwritten on the next pass and
      // cleared by OnExit while items may still be flying.
      Engine::Ref<Engine::Transform> landing = targetTrans;
      Engine::Transform* itemTransform = &item->GetTransform();
      // The last argument grows by one frame time per item: at 0.02 s a frame, the items get 0,
      // 0.02 and 0.04.
      item->Init(
          MoveType::Bezier, targetTrans.Get(), kHandoverSpeed, true, Engine::Vector3::Zero(),
          [landing, itemTransform] {
            if (landing) itemTransform->SetParent(landing.Get(), true);
          },
          nullptr, static_cast<float>(i) * GetClock().DeltaTime());
    }
  } else {
    targetTrans = holder->GetTargetTrans(kind);
    InteractionObjectBase* item = storage->PopObject();
    if (!item) return;
    // A single item joins its target at once, while bundle items are attached only by their
    // landing callback.
    if (targetTrans) item->GetTransform().SetParent(targetTrans.Get(), true);
    holder->AddOnHand(*item);
    item->Init(MoveType::Bezier, targetTrans.Get(), kHandoverSpeed, true, Engine::Vector3::Zero());
  }
  PlayFeedback(Const::Sound::Drop);
}

void TableFootHold::OnEnter() {
  FootHold::OnEnter();
  if (storage && storage->ChocoPointer()) storage->ChocoPointer()->GetGameObject().SetActive(true);
}

void TableFootHold::OnExit() {
  FootHold::OnExit();
  if (!storage) return;
  if (Const::Choco::IsMachine(targetData) && storage->GetObjectCount() >= MiniChocoBundle::Size()) {
    if (AnimationPlayer* animation = storage->AnimationPlayer()) animation->Play("halfIdle", false);
  }
  // While the player stands here the pointer is shown regardless of stock; after leaving, it stays
  // only over an empty table.
  if (Tavrin::ChocoPointer* pointer = storage->ChocoPointer()) {
    pointer->GetGameObject().SetActive(storage->GetObjectCount() == 0);
  }
}

void TableFootHold::OnInvoke() {
  FootHold::OnInvoke();
  PlayerController* holder = Player();
  // CartIsEmpty, not the slot count: an unfinished bundle takes no slot but is carried all the same.
  if (!holder || !storage || holder->CartIsEmpty() || storage->IsFull()) return;
  InteractionObjectBase* item = holder->RemoveOnHand(targetData);
  if (!item) return;
  item->GetTransform().SetParent(&storage->GetTransform(), true);
  // Pushed before the target is read, so GetTargetPos and GetTargetRot answer for a storage that
  // already counts this item.
  storage->PushObject(item);
  targetPos = storage->GetTargetPos();
  targetRot = storage->GetTargetRot();
  item->Init(MoveType::Bezier, targetPos, kHandoverSpeed, true, targetRot);
  if (Const::Choco::IsMachine(targetData)) {
    item->SetHeight(2.0f * Data::PlayData::ObjectsData::MaxHeight());
    if (AnimationPlayer* animation = storage->AnimationPlayer()) animation->Play(Const::AnimationKey::MachineFill, false);
  }
  PlayFeedback(Const::Sound::Drop);
}

}  // namespace Tavrin
