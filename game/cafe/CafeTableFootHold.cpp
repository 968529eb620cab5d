/*
 * Moves items from the player's hands to the input storage and stacks them by computed height, not
 * by authored places. Entering settles the stack's bottom and the item height, which every later
 * firing reads. A firing pushes the item into the storage first, so that the storage's count gives
 * its layer, and then starts its flight.
 */
#include "game/cafe/CafeTableFootHold.h"

#include "engine/core/GameObject.h"
#include "game/cafe/CafeStorageSupport.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/floor/ChocoPointer.h"
#include "game/floor/Feedback.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Storage.h"
#include "game/player/PlayerController.h"

namespace Tavrin {

namespace {
constexpr float FeedSpeed = 3.0f;
constexpr float UnmeasuredSize = -1.0f;
}  // namespace

void CafeTableFootHold::ShowPointerIfEmpty() {
  Storage* input = storage.Get();
  if (!input) return;
  if (ChocoPointer* pointer = input->ChocoPointer()) pointer->GetGameObject().SetActive(input->GetObjectCount() == 0);
}

void CafeTableFootHold::OnEnter() {
  FootHold::OnEnter();
  if (Storage* input = storage.Get()) {
    if (!startTrans) startTrans = input->GetFirstTrans();
    // An authored height is kept. While no definition is found the sentinel stays, so the next
    // entry tries to measure again.
    if (ySize == UnmeasuredSize) {
      if (const ObjectData* definition = input->TargetObjectData()) ySize = ItemMeshHeight(App(), *definition);
    }
  }
  ShowPointerIfEmpty();
  isOn = true;
}

void CafeTableFootHold::OnExit() {
  FootHold::OnExit();
  ShowPointerIfEmpty();
  isOn = false;
}

void CafeTableFootHold::OnInvoke() {
  FootHold::OnInvoke();
  PlayerController* standing = player.Get();
  Storage* input = storage.Get();
  // Leaves before RemoveOnHand, so no item is taken from the hands without a storage to receive
  // it.
  if (!standing || !input || standing->GetOnHandCount() <= 0) return;
  InteractionObjectBase* item = standing->RemoveOnHand(targetData);
  if (!item) return;
  item->GetTransform().SetParent(&input->GetTransform(), true);
  input->PushObject(item);
  Engine::Transform* bottom = startTrans ? startTrans.Get() : input->GetFirstTrans();
  // A height still unmeasured is -1 and would stack downwards, so it counts as 0.
  const float size = ySize > 0.0f ? ySize : 0.0f;
  const Engine::Vector3 base = bottom ? bottom->Position() : input->GetTransform().Position();
  const Engine::Vector3 rotation = bottom ? bottom->LocalEulerAngles() : Engine::Vector3::Zero();
  // The count already includes this item: as the third one, with a height of 0.2, it rises 0.2 * 2
  // = 0.4 above the bottom.
  const float raise = size * static_cast<float>(input->GetObjectCount() - 1);
  item->Init(MoveType::Bezier, base + Engine::Vector3{0.0f, raise, 0.0f}, FeedSpeed, true, rotation);
  PlayFeedback(Const::Sound::Drop);
}

}  // namespace Tavrin
