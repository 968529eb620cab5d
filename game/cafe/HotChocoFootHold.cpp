/*
 * Passes cups from the storage to the player, one per firing, along one of two paths: to a place
 * in the cart when it is shown, or to a hand slot raised by the height of the stack. On both paths
 * the destination is settled before a cup is popped, and the cup is added to the player's load
 * before its flight starts. The cup's mesh, fetched on entry, supplies the height for the hand
 * path.
 */
#include "game/cafe/HotChocoFootHold.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/floor/Cart.h"
#include "game/floor/Feedback.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/ItemMeshLibrary.h"
#include "game/floor/Storage.h"
#include "game/flow/InGameDataManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

namespace {
constexpr float HandoverSpeed = 3.0f;
}  // namespace

void HotChocoFootHold::OnEnter() {
  FootHold::OnEnter();
  // The mesh is kept once found. After a failed lookup it is still unset, so the next entry tries
  // again.
  if (targetObjectMesh) return;
  InGameDataManager* data = ManagerTable::InGameDataManager();
  ObjectData* definition = nullptr;
  if (!data || !data->TryGetObjectData(targetData, definition) || !definition) return;
  if (const ItemMeshLibrary* meshes = App().Services().Find<ItemMeshLibrary>()) {
    targetObjectMesh = meshes->Find(definition->Mesh());
  }
}

void HotChocoFootHold::OnInvoke() {
  FootHold::OnInvoke();
  Storage* cups = storage.Get();
  PlayerController* standing = player.Get();
  // A missing storage counts as empty, so cups is not null past the check below.
  const bool empty = !cups || cups->GetObjectCount() <= 0;
  if (empty || !standing || standing->IsFull()) {
    DebugManagement::Debug("storage.GetObjectCount() <= 0 {0} ", empty);
    DebugManagement::Debug("player.IsFull() <= 0 {0} ", standing && standing->IsFull());
    return;
  }
  if (standing->OnHandTrash()) return;

  if (standing->IsCartShown()) {
    targetTrans = standing->GetCurCartTrans(targetData);
    Engine::Transform* place = targetTrans.Get();
    Cart* cart = standing->Cart();
    // Checked before PopObject, since a popped cup has left the storage and its count and would
    // have nowhere to go.
    if (!place || !cart) return;
    InteractionObjectBase* cup = cups->PopObject();
    if (!cup) return;
    cup->GetTransform().SetParent(&cart->GetTransform(), true);
    standing->AddOnHand(*cup);
    cup->Init(MoveType::Bezier, place, HandoverSpeed, true, place->LocalEulerAngles());
  } else {
    Engine::Transform* slot = standing->OnHand();
    if (!slot) return;
    // Without a mesh the height is 0, so the cups are still handed over but not spread upwards.
    const float cupHeight = targetObjectMesh ? targetObjectMesh->GetBounds().Size().y : 0.0f;
    // Uses the count before this cup is added: with 2 items in hand and a cup height of 0.15, the
    // slot goes to 0.3.
    slot->SetLocalPosition({0.0f, cupHeight * static_cast<float>(standing->GetOnHandCount()), 0.0f});
    InteractionObjectBase* cup = cups->PopObject();
    if (!cup) return;
    cup->GetTransform().SetParent(slot, true);
    standing->AddOnHand(*cup);
    cup->Init(MoveType::Bezier, slot, HandoverSpeed, true, Engine::Vector3::Zero());
    DebugManagement::Debug("LOGIC TEST ");
  }
  PlayFeedback(Const::Sound::Drop);
}

}  // namespace Tavrin
