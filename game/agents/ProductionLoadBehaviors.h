#pragma once
// The production staff loading up: from the shelf onto the cart or into the hands (one item, or
// one whole bundle, per OnHandDuration), or cups from the cafe's cup storage (one per step). A
// load is done when the hands are full or it fills what the table has room for; cups also when
// none are left and none are coming. A table with no room at all is let go of.
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class Cart;
class ProductionAI;
class Shelf;
class Storage;

class InteractionOnCart : public BehaviorInteractionBase {
 public:
  InteractionOnCart(int32_t weight, ProductionAI& production);

  /// The load is not done and the held table's kind is not HotChocoCup.
  bool Condition() override;
  void Enter() override;
  void Logic() override;
  /// The load is done, or the table was let go of.
  bool EndCondition() override;
  /// Keeps the table; walks on ("Move").
  void Exit() override;

 private:
  void LoadOnCart(Shelf& shelf);
  void LoadBundleInHands(Shelf& shelf);
  void LoadItemInHands(Shelf& shelf);

  ProductionAI& production;
  float delayTime = 0.0f;  ///< Since the last item. [s]
  Engine::Ref<Shelf> targetShelf;
  Engine::Ref<Tavrin::Cart> parentCart;
};

class InteractionProductionOnHand : public BehaviorInteractionBase {
 public:
  InteractionProductionOnHand(int32_t weight, ProductionAI& production);

  /// The load is not done and the held table's kind is HotChocoCup.
  bool Condition() override;
  void Enter() override;
  void Logic() override;
  bool EndCondition() override;
  void Exit() override;

 private:
  Engine::Ref<Storage> targetShelf;  ///< The cafe's cup storage.
  ProductionAI* productionAI = nullptr;
  Engine::MeshPtr targetObjectMesh;  ///< The cup's mesh, kept once found.
};

}  // namespace Tavrin
