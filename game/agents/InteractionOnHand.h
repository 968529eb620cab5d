#pragma once
// Taking goods at a display table: one item per OnHandDuration (physics time) from the table's
// storage until the hands are full. Small chocolates and machine items go into a box (or cup)
// that grows on the hand first and is carried once full; hot-chocolate cups pile up on the hand;
// every other kind goes straight into the hand. While the storage is empty a box or machine
// customer shows the matching balloon, hidden again as soon as goods are back.
#include "engine/core/Object.h"
#include "game/agents/BehaviorBase.h"
#include "game/agents/Cup.h"

namespace Tavrin {

class CustomerAI;
class ObjectData;
class Storage;
class Table;

class InteractionOnHand : public BehaviorInteractionBase {
 public:
  InteractionOnHand(int32_t weight, CustomerAI& customer);

  /// Hands not full and a target table held.
  bool Condition() override;
  /// Stops walking, primes the timer so the first item comes at the first step, and makes the
  /// box for box and machine kinds.
  void Enter() override;
  void Logic() override;
  /// Full hands.
  bool EndCondition() override;
  /// Lets go of the table and walks on ("Move").
  void Exit() override;

  float DelayTime() const { return delayTime; }
  Cup* Box() const { return box.Get(); }
  bool IsCompleteCreateBox() const { return isCompleteCreateBox; }

 private:
  /// Box or machine kind (both fill a container first).
  bool NeedsContainer() const;
  bool IsMachineKind() const;
  /// Makes the container on the hand; false (state stopped) when it cannot be made.
  void CreateBox(Table& table);
  void TakeIntoBox(Table& table, Storage& storage);
  void TakeCup(Storage& storage);
  void TakeIntoHand(Storage& storage);
  /// Box or cup picture when the storage is empty (once per showing).
  void ShowEmptyBalloon();

  CustomerAI& customer;
  float delayTime = 0.0f;            ///< Since the last item. [s]
  const ObjectData* data = nullptr;  ///< The table's item kind.
  Engine::Ref<Cup> box;
  bool isCompleteCreateBox = false;
};

}  // namespace Tavrin
