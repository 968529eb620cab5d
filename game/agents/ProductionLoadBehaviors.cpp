/*
 * Loads a production staff member at the source of its table's goods, with one behaviour for cups
 * and one for every other kind; their conditions exclude each other. Each physics step first asks
 * whether the table still has room for more than is carried, then whether goods are there and the
 * hands are free. An item then leaves the storage, is pushed onto the agent's stacks and flies to
 * its carrying place. Both behaviours finish through EndLoading(), which either marks the load as
 * done or releases the table, and then force the "Move" state.
 */
#include "game/agents/ProductionLoadBehaviors.h"

#include "game/agents/CafeCupSource.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/StaffBehaviorHelpers.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/floor/Cart.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/player/MiniChocoBundle.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

namespace {

using Engine::Vector3;

/// The shelf holding the held table's kind, or nullptr.
Shelf* ShelfOfTable(const ProductionAI& production) {
  const Table* table = production.TargetTable();
  InGameDataManager* data = ManagerTable::InGameDataManager();
  return table && data ? data->GetShelfByTargetData(table->TargetData()) : nullptr;
}

// A missing storage counts as empty, so a false result also proves the pointer is valid; the
// Logic() methods dereference it on that ground.
bool IsEmpty(const Storage* storage) { return !storage || storage->GetObjectCount() <= 0; }

/// The load is done once it fills what the table has room for (or the table is gone).
bool TableTakesNoMore(const ProductionAI& production) {
  const Table* table = production.TargetTable();
  const Storage* goods = table ? table->storage.Get() : nullptr;
  if (!goods || goods->IsFull()) return true;
  const int32_t room = goods->GetReaminCount();
  // Bundle items count singly here. With room for 6 and bundles of 4 taken by hand, 4 carried is
  // not enough, so another bundle follows and 8 are carried; the surplus is left for the unloading
  // behaviours.
  return room <= 0 || (production.IsCarrying() && production.CarriedItems() >= room);
}

}  // namespace

InteractionOnCart::InteractionOnCart(int32_t weight_, ProductionAI& production_)
    : BehaviorInteractionBase(weight_, production_), production(production_) {}

bool InteractionOnCart::Condition() {
  const Table* table = production.TargetTable();
  return !production.IsLoaded() && table && table->TargetData() != ChocoType::HotChocoCup;
}

void InteractionOnCart::Enter() {
  StaffBehavior::SetMove(production, false);
  production.SetMoveType(production.IsCartShown() ? 1.0f : 0.0f);
  // Looked up once per visit. Without a shelf the reference stays null, which Logic() treats like
  // an empty shelf and waits.
  targetShelf = ShelfOfTable(production);
  parentCart = production.Cart();
}

void InteractionOnCart::Logic() {
  if (TableTakesNoMore(production)) {
    production.EndLoading();
    return;
  }
  Shelf* shelf = targetShelf.Get();
  // The timer stands still while the shelf is empty, so time gathered before the gap still counts
  // when goods return.
  if (IsEmpty(shelf) || production.IsFullHand()) return;
  delayTime += production.GetClock().FixedDeltaTime();
  // The comparison is strict: with a duration of 0.25 s and steps of 0.125 s, the second step only
  // reaches the limit and the third takes the item. The reset then drops any excess instead of
  // carrying it over.
  if (!(delayTime > Data::PlayData::ObjectsData::OnHandDuration())) return;
  delayTime = 0.0f;
  if (production.IsCartShown()) {
    LoadOnCart(*shelf);
  } else if (Const::MiniChocoes::IsMiniChoco(shelf->TargetData())) {
    LoadBundleInHands(*shelf);
  } else {
    LoadItemInHands(*shelf);
  }
}

void InteractionOnCart::LoadOnCart(Shelf& shelf) {
  InteractionObjectBase* item = shelf.PopObject();
  if (!item) return;
  const Table* table = production.TargetTable();
  // The look changes before Push(), because Push() sorts the item by its key and a new look can
  // bring a new key.
  if (shelf.IsChangeMesh() && table) item->ChangeMesh(table->TargetConfigData());
  production.Push(item);
  Tavrin::Cart* cart = parentCart.Get();
  if (!cart) cart = production.Cart();
  Engine::Transform* place = nullptr;
  if (cart) {
    if (Const::MiniChocoes::IsMiniChoco(item->Key())) {
      // The bundle's place index wraps at the bundle size, so it stays within one slot's places.
      place = cart->GetObjectTransform(production.OnHandCount(), true,
                                       (production.BundleCount() - 1) % MiniChocoBundle::Size());
    } else {
      // The item is already on the hand stack, so its own slot is one below the count: the first
      // item gets slot 0.
      place = cart->GetObjectTransform(production.OnHandCount() - 1, false, -1);
    }
    item->GetTransform().SetParent(&cart->GetTransform(), true);
  }
  // The flight needs a target in any case, so a missing place falls back to the cart, then the
  // hand anchor, then the agent itself.
  if (!place) place = cart ? &cart->GetTransform() : production.OnHand();
  if (!place) place = &production.GetTransform();
  item->Init(MoveType::Bezier, place, StaffBehavior::HandoverSpeed, true, Vector3::Zero());
}

void InteractionOnCart::LoadBundleInHands(Shelf& shelf) {
  const ChocoType kind = shelf.TargetData();
  const Table* table = production.TargetTable();
  // One timer tick takes up to a whole bundle here, while the cart gets a single item per tick.
  // Both limits are checked again before each item, since the push that completes a bundle can
  // fill the hands and the shelf can run out halfway.
  for (int32_t i = 0; i < MiniChocoBundle::Size(); ++i) {
    if (production.IsFullHand() || IsEmpty(&shelf)) return;
    // The place is read before Push() raises the counts; afterwards it would be the place of the
    // following item.
    Engine::Transform* place = production.GetTargetTrans(kind);
    if (!place) place = production.OnHand();
    if (!place) place = &production.GetTransform();
    InteractionObjectBase* item = shelf.PopObject();
    if (!item) continue;
    item->GetTransform().SetParent(place, true);
    production.Push(item);
    item->Init(MoveType::Bezier, place, StaffBehavior::HandoverSpeed, true, place->LocalEulerAngles());
    // Only a mixed shelf's items take the table's look, as on the cart: re-skinning a machine
    // item from a shelf of its own would give it its small-chocolate family's key, and the pool
    // would hand it out again under its own name with that key.
    if (shelf.IsChangeMesh() && table) item->ChangeMesh(table->TargetConfigData());
  }
}

void InteractionOnCart::LoadItemInHands(Shelf& shelf) {
  // As with bundles, the place comes from the count before the push: with two items in hand, this
  // one goes to slot 2.
  Engine::Transform* place = production.GetTargetTrans(shelf.TargetData());
  if (!place) place = production.OnHand();
  if (!place) place = &production.GetTransform();
  InteractionObjectBase* item = shelf.PopObject();
  if (!item) return;
  item->GetTransform().SetParent(place, true);
  production.Push(item);
  item->Init(MoveType::Bezier, place, StaffBehavior::HandoverSpeed, true, Vector3::Zero());
}

// The second test covers a load that ended with nothing in hand, where EndLoading() has released
// the table.
bool InteractionOnCart::EndCondition() { return production.IsLoaded() || !production.TargetTable(); }

void InteractionOnCart::Exit() {
  // Full hands end the behaviour without Logic() having called this. The mark is needed even then:
  // after the first item is handed over the hands are no longer full, and
  // InteractionGive::Condition() would turn away a remainder meant for the next table.
  production.EndLoading();
  delayTime = 0.0f;
  // The next visit may serve a table of another kind, so Enter() has to find the shelf afresh.
  targetShelf = nullptr;
  parentCart = nullptr;
  StaffBehavior::SetMove(production, false);
  production.SetMoveType(1.0f);
  production.ForceChangeState(Const::StateType::Move, true);
}

InteractionProductionOnHand::InteractionProductionOnHand(int32_t weight_, ProductionAI& production_)
    : BehaviorInteractionBase(weight_, production_), productionAI(&production_) {}

bool InteractionProductionOnHand::Condition() {
  const Table* table = productionAI->TargetTable();
  return !productionAI->IsLoaded() && table && table->TargetData() == ChocoType::HotChocoCup;
}

void InteractionProductionOnHand::Enter() {
  const CafeCupSource* cafe = FindCafeCupSource(productionAI->App());
  targetShelf = cafe ? cafe->ShelfStorage() : nullptr;
  // Condition() admits only cup tables, so the mesh found on the first visit serves all later
  // ones. If the lookup fails it is tried again at the next visit.
  if (targetObjectMesh) return;
  InGameDataManager* data = ManagerTable::InGameDataManager();
  const Table* table = productionAI->TargetTable();
  ObjectData* cup = nullptr;
  if (!data || !table || !data->TryGetObjectData(table->TargetData(), cup)) return;
  if (const ItemMeshLibrary* meshes = productionAI->App().Services().Find<ItemMeshLibrary>()) {
    targetObjectMesh = meshes->Find(cup->Mesh());
  }
}

void InteractionProductionOnHand::Logic() {
  Storage* cups = targetShelf.Get();
  // No room left on the table, or no cup here and none on its way: go with what is carried. The
  // cafe is searched for only once the cups run out (a scan of the scene, too dear every step).
  const auto noneComing = [this] {
    const CafeCupSource* cafe = FindCafeCupSource(productionAI->App());
    return !(cafe && cafe->CupsComing());
  };
  if (TableTakesNoMore(*productionAI) || (IsEmpty(cups) && noneComing())) {
    productionAI->EndLoading();
    return;
  }
  // Reached with an empty storage only while cups are still on their way: the agent then stands
  // and waits. There is no timer in this behaviour, so a cup can be taken at every step.
  if (IsEmpty(cups) || productionAI->IsFullHand()) return;
  Engine::Transform* place = productionAI->OnHandTrans();
  if (place) {
    const float halfHeight = targetObjectMesh ? targetObjectMesh->GetBounds().extents.y : 0.0f;
    // Each place is raised by the cups below it: at a half height of 0.5 with two cups in hand,
    // the third sits at 1.0. Without a mesh the offset is 0 and the places share one height.
    place->SetLocalPosition({0.0f, halfHeight * static_cast<float>(productionAI->OnHandCount()), 0.0f});
  } else {
    place = productionAI->OnHand();
    if (!place) place = &productionAI->GetTransform();
  }
  InteractionObjectBase* cup = cups->PopObject();
  if (!cup) return;
  cup->GetTransform().SetParent(place, true);
  productionAI->Push(cup);
  cup->Init(MoveType::Bezier, place, StaffBehavior::HandoverSpeed, true, Vector3::Zero());
}

bool InteractionProductionOnHand::EndCondition() { return productionAI->IsLoaded() || !productionAI->TargetTable(); }

void InteractionProductionOnHand::Exit() {
  // Repeating the call after Logic() has made it changes nothing: the mark is set again, or the
  // table is released again.
  productionAI->EndLoading();
  targetShelf = nullptr;
  StaffBehavior::SetMove(*productionAI, false);
  productionAI->SetMoveType(1.0f);
  productionAI->ForceChangeState(Const::StateType::Move, true);
}

}  // namespace Tavrin
