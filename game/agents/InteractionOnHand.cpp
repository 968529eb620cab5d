/*
 * Moves goods from the customer's target table into its hands, one item per OnHandDuration.
 * Enter() caches the table's kind in data and starts a container if the kind needs one; Logic()
 * then sends each item down one of three paths: into the container, onto a stack of cups, or
 * straight to the hand. A container joins the hand only once it is full. A full hand ends the
 * behaviour, and Exit() clears what belongs to this visit and returns the customer to Move.
 */
#include "game/agents/InteractionOnHand.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunServices.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "game/agents/Cup.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/data/PlayData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/ItemMeshLibrary.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

namespace {

using Data::PlayData;

constexpr float kHandOverSpeed = 3.0f;
constexpr float kMachineBoxDrop = 1.0f;  ///< Machine cups start this far below the table's start point. [m]

/// Height of one item of the storage's kind (twice its mesh's vertical half size); 0 when unknown.
float ItemHeight(Engine::Application& app, Storage& storage) {
  const ObjectData* definition = storage.TargetObjectData();
  const ItemMeshLibrary* meshes = app.Services().Find<ItemMeshLibrary>();
  if (!definition || !meshes) return 0.0f;
  const Engine::MeshPtr mesh = meshes->Find(definition->Mesh());
  return mesh ? mesh->GetBounds().extents.y * 2.0f : 0.0f;
}

}  // namespace

InteractionOnHand::InteractionOnHand(int32_t weight, CustomerAI& customer_)
    : BehaviorInteractionBase(weight, customer_), customer(customer_) {}

bool InteractionOnHand::Condition() { return !customer.IsFullHand() && customer.TargetTable(); }

bool InteractionOnHand::NeedsContainer() const { return data && (data->NeedBoxObject() || data->MachineObject()); }

bool InteractionOnHand::IsMachineKind() const { return data && data->MachineObject(); }

void InteractionOnHand::Enter() {
  BehaviorInteractionBase::Enter();
  // Starts with the wait already over, so the first item is taken on the first step that finds
  // goods; only later ones wait.
  delayTime = PlayData::ObjectsData::OnHandDuration();
  Table* table = customer.TargetTable();
  // Must come before NeedsContainer(), which reads data and answers false without it.
  data = table ? table->TargetConfigData() : nullptr;
  if (table && NeedsContainer()) CreateBox(*table);
}

// Needs data to be set, which holds because Enter() calls this only after NeedsContainer()
// returned true.
void InteractionOnHand::CreateBox(Table& table) {
  Engine::Transform* hand = customer.OnHand();
  const Engine::Transform* start = table.StartTrans();
  Engine::Vector3 position = hand ? hand->Position() : customer.GetTransform().Position();
  // A start point at height 1.5 puts the new cup at 0.5. Without a start point it begins at the
  // hand like a box.
  if (IsMachineKind() && start) position = start->Position() - Engine::Vector3::Up() * kMachineBoxDrop;

  ObjectPool* pool = ManagerTable::ObjectPool();
  const Engine::Template* source = customer.App().Templates().Find(data->BoxTemplate());
  if (!pool || !source) {
    Engine::Log::Error("Box template {0} of {1} is not registered", data->BoxTemplate(),
                       ::Tavrin::ToString(data->Type()));
    // Stop(true) ends the behaviour without its Exit(), so this path does not force the customer
    // back to Move.
    if (StateBase* state = customer.CurState()) state->Stop(true);
    return;
  }
  Engine::GameObject& object =
      pool->CreateObject(data->BoxTemplate(), *source, position, Engine::Quaternion::Identity());
  // Zero size at first, since the container is meant to grow into view once Create() runs.
  object.GetTransform().SetLocalScale(Engine::Vector3::Zero());
  Cup* made = object.GetComponent<Cup>();
  if (!made) {
    Engine::Log::Error("Box template {0} has no container", data->BoxTemplate());
    pool->DestroyObject(data->BoxTemplate(), object);
    if (StateBase* state = customer.CurState()) state->Stop(true);
    return;
  }
  // One box template serves every kind sold in boxes; the box pays at its contents' counter.
  made->counterType = Const::Choco::CounterOf(data->Type());
  box = made;
  // Cleared before Create(), so that a callback arriving at once is not overwritten.
  isCompleteCreateBox = false;
  // The callback runs later, when the cup or the customer may be gone, so it holds references to
  // both. It must test owner before box, because box is read through this behaviour, which belongs
  // to the customer.
  const Engine::Ref<Cup> grown = made;
  const Engine::Ref<CustomerAI> owner = &customer;
  made->Create(hand, [this, grown, owner] {
    // The customer may have moved on (or gone) while the box grew: only its current box counts.
    if (owner && box == grown) isCompleteCreateBox = true;
  });
}

void InteractionOnHand::Logic() {
  if (customer.IsFullHand()) return;
  Table* table = customer.TargetTable();
  Storage* storage = table ? table->storage.Get() : nullptr;
  if (!storage) return;

  // The timer stands still while the table is empty, so the customer later resumes with whatever
  // wait it had left.
  if (storage->GetObjectCount() <= 0) {
    ShowEmptyBalloon();
    return;
  }
  // Goods are back, so a balloon put up while the table was empty comes down.
  if (customer.IsOnCanvas()) customer.OnOffCanvas(false, nullptr);
  delayTime += customer.GetClock().FixedDeltaTime();
  if (delayTime < PlayData::ObjectsData::OnHandDuration()) return;
  delayTime = 0.0f;

  // The timer has already restarted here, so a box that is still growing is looked at again only
  // after another full OnHandDuration.
  if (NeedsContainer()) {
    if (isCompleteCreateBox && box) TakeIntoBox(*table, *storage);
    return;  // Otherwise the box is still growing: wait.
  }
  if (data && data->Type() == ChocoType::HotChocoCup) {
    TakeCup(*storage);
    return;
  }
  TakeIntoHand(*storage);
}

void InteractionOnHand::TakeIntoBox(Table& table, Storage& storage) {
  // An item can only be examined by taking it off the storage, so one that has not settled is
  // pushed back and tried again after the next wait.
  InteractionObjectBase* item = storage.PopObject();
  if (!item) return;
  if (item->IsInit()) {  // Still flying onto the table.
    storage.PushObject(item);
    return;
  }
  Cup& container = *box;
  container.InBox(item);
  Engine::Transform* place = container.GetCurTrans();
  const Engine::Vector3 placeRotation = place ? place->LocalEulerAngles() : Engine::Vector3::Zero();
  const bool machine = IsMachineKind();
  // Machine goods move in a line and are given the table's start point; boxed goods take a Bezier
  // path. Without a place of its own the item heads for the container itself.
  item->Init(machine ? MoveType::Linear : MoveType::Bezier, place ? place : &container.GetTransform(), kHandOverSpeed,
             true, placeRotation, {}, machine ? table.StartTrans() : nullptr);
  if (container.IsFull()) {
    container.Init(MoveType::Linear, customer.OnHand(), kHandOverSpeed, true, Engine::Vector3::Zero());
    // The hand receives the container as a single item, however much is inside. MoveToTable set
    // the wanted count to 1 for these kinds, so this one Push() fills the hand and meets
    // EndCondition().
    customer.Push(&container);
  }
}

void InteractionOnHand::TakeCup(Storage& storage) {
  InteractionObjectBase* item = storage.PopObject();
  if (!item) return;
  Engine::Transform* hand = customer.OnHand();
  // Read before Push(), so it is the number of cups beneath the new one: 0 for the first, 1 for
  // the second.
  const int32_t below = customer.OnHandCount();
  if (hand) item->GetTransform().SetParent(hand, true);
  customer.Push(item);
  const Engine::Vector3 base = hand ? hand->Position() : customer.GetTransform().Position();
  const float step = ItemHeight(customer.App(), storage);
  // With an item height of 0.1 the second cup aims 0.1 above the hand. An unknown height gives a
  // step of 0 and every cup aims at the hand's own position. The target is a position fixed now,
  // not the hand's transform.
  item->Init(MoveType::Bezier, base + Engine::Vector3::Up() * (step * static_cast<float>(below)), kHandOverSpeed, false,
             Engine::Vector3::Zero());
}

void InteractionOnHand::TakeIntoHand(Storage& storage) {
  InteractionObjectBase* item = storage.PopObject();
  if (!item) return;
  if (item->IsInit()) {  // Still flying onto the table.
    storage.PushObject(item);
    return;
  }
  // Logic() has already returned for a full hand, so Push() has room; otherwise it would ignore an
  // item that has just left the table.
  customer.Push(item);
  Engine::Transform* hand = customer.OnHand();
  if (hand) item->GetTransform().SetParent(hand, true);
  item->Init(MoveType::Bezier, hand, kHandOverSpeed, true, Engine::Vector3::Zero());
}

// A kind with neither box nor machine shows no balloon; the customer simply waits for goods.
void InteractionOnHand::ShowEmptyBalloon() {
  if (!data) return;
  // Runs every fixed step while the table is empty: look the sprites up only to show one.
  auto sprite = [](CustomerBalloonSprite which) {
    const CustomerSpawnManager* spawner = ManagerTable::CustomerSpawnManager();
    return spawner ? spawner->GetSprite(which) : nullptr;
  };
  if (data->NeedBoxObject() && !customer.IsOnCanvas()) customer.OnOffCanvas(true, sprite(CustomerBalloonSprite::Box));
  if (data->MachineObject()) customer.OnOffCanvas(true, sprite(CustomerBalloonSprite::Cup));
}

bool InteractionOnHand::EndCondition() { return customer.IsFullHand(); }

void InteractionOnHand::Exit() {
  BehaviorInteractionBase::Exit();
  data = nullptr;
  // A growth callback arriving for that box afterwards no longer matches and leaves the flag
  // alone.
  box = nullptr;
  isCompleteCreateBox = false;
  // The fields are cleared before the switch, so Move is entered with nothing left over from this
  // visit. Passing true keeps the stop from running this Exit() again.
  customer.ForceChangeState(Const::StateType::Move, true);
}

}  // namespace Tavrin
