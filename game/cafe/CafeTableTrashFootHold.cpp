/*
 * Hands trash from a cafe table to the player one piece per firing. A firing first checks the
 * table and what the player carries, then finds a hand place, and only then pops the trash from
 * the table. The place is raised to the top of the carried stack before the item is parented to it
 * and sent flying there.
 */
#include "game/cafe/CafeTableTrashFootHold.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/cafe/CafeTable.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/floor/Feedback.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/ItemMeshLibrary.h"
#include "game/player/PlayerController.h"

namespace Tavrin {

namespace {
constexpr float HandoverSpeed = 3.0f;
}  // namespace

// Tries the player's own slot first, then searches the hand parent's children for extra places by
// name, and creates those still lacking. With 4 hand slots and 6 items carried, beyond is 2, so
// the third extra place is returned.
Engine::Transform* CafeTableTrashFootHold::NextHandPlace(PlayerController& player) {
  if (Engine::Transform* slot = player.OnHand()) return slot;
  Engine::Transform* parent = player.OnHandParent();
  if (!parent) return nullptr;
  // The k-th item beyond the hand slots takes the k-th extra place.
  const int32_t beyond = player.GetOnHandCount() - static_cast<int32_t>(player.onHand.size());
  int32_t seen = 0;
  for (Engine::Transform* child : parent->Children()) {
    if (child->GetGameObject().Name() != ExtraSlotName) continue;
    // The count goes up for each extra place passed, so after a search without a match it equals
    // the number that exist.
    if (seen++ == beyond) return child;
  }
  Engine::Transform* made = nullptr;
  // Continues from the places found: with one present and beyond at 2 it makes two, and the last
  // one made is returned.
  for (; seen <= beyond; ++seen) {
    Engine::GameObject& node = player.GetGameObject().GetScene().CreateGameObject(std::string(ExtraSlotName), parent);
    node.GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    made = &node.GetTransform();
  }
  return made;
}

void CafeTableTrashFootHold::OnInvoke() {
  FootHold::OnInvoke();
  CafeTable* table = cafeTable.Get();
  PlayerController* standing = Player();
  if (!table || table->TrashCount() <= 0 || !standing) return;
  // Trash already in hand lets the pickup go on even when the cart is not empty.
  if (!standing->CartIsEmpty() && !standing->OnHandTrash()) return;
  // The place first: trash taken with nowhere to hold it would lie on the table uncounted.
  Engine::Transform* slot = NextHandPlace(*standing);
  if (!slot) return;
  InteractionObjectBase* trash = table->PopTrash();
  if (!trash) return;

  float trashHeight = 0.0f;
  if (const ObjectData* definition = table->TrashData()) {
    if (const ItemMeshLibrary* meshes = App().Services().Find<ItemMeshLibrary>()) {
      if (Engine::MeshPtr mesh = meshes->Find(definition->Mesh())) trashHeight = mesh->GetBounds().Size().y;
    }
  }
  // Must run before AddOnHand, while the count covers only the items below: with 2 carried and a
  // height of 0.1 the place sits at 0.2. Without a mesh the height is 0 and the pieces share one
  // spot.
  slot->SetLocalPosition({0.0f, trashHeight * static_cast<float>(standing->GetOnHandCount()), 0.0f});
  trash->GetTransform().SetParent(slot, true);
  standing->AddOnHand(*trash);
  trash->Init(MoveType::Bezier, slot, HandoverSpeed, true, Engine::Vector3::Zero());
  PlayFeedback(Const::Sound::Drop);
}

}  // namespace Tavrin
