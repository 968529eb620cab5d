#pragma once
// A production staff member: picks the opened display table that needs goods most, walks to the
// stock shelf of its kind (or the cafe's cups), loads up by hand or on the cart, carries
// everything to the table and starts again.
// - Bundle kinds (the small chocolates and machine items) travel in bundles of
//   PlayData.MiniChocoData.BundleCount items: every such item goes on the bundle stack, and the
//   hand stack gets one entry per completed bundle: the bundle's first item, which is the last of
//   the bundle to be handed over, so the entry leaves with it and never names an item the agent
//   no longer carries. The hand capacity counts ordinary items and whole bundles.
// - A load is done when the hands are full, or earlier when no more goods are coming (the cafe
//   has no cups on their way) or the table has no room left. What the table cannot take stays
//   carried: to another table of its kind with room, or back to where it came from.
// - The cart is out while the agent stands on the stock floor; it goes away once nothing is left
//   on it. Its layout follows the agent's capacity level, chosen whenever the cart comes out.
// - A place that the carrying slots or the cart do not have (more items than authored places)
//   falls back to the hand anchor or the cart itself instead of being indexed past the end.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/agents/HFSMBase.h"
#include "game/data/Enumerations.h"
#include "game/floor/StockAreaAgents.h"

namespace Tavrin {

class Cart;
class InteractionObjectBase;
class OnHandObject;
class Storage;

class ProductionAI : public HFSMBase, public StockCartCarrier {
 public:
  // Editor-set (the staff builder wires them).
  Engine::Ref<Tavrin::Cart> cart;
  /// Carrying slots by height: entry n holds the places of the item (or bundle) carried at height n.
  std::vector<Engine::Ref<OnHandObject>> onHandObjectTrans;
  /// Cup places by height.
  std::vector<Engine::Ref<Engine::Transform>> onHandTransList;

  ProductionAI() { myType = Const::StaffType::Production; }

  Tavrin::Cart* Cart() const;
  /// The cup place for the next cup (entry [items in hand]); nullptr past the list.
  Engine::Transform* OnHandTrans() const;

  /// Ignored while the hands are full; a bundle-kind item goes on the bundle stack and, when it
  /// completes a bundle, that bundle's first item goes on the hand stack; any other item on the
  /// hand stack.
  void Push(InteractionObjectBase* interactionObject) override;
  /// The last bundle item (dropping the hand entry that names it, at a bundle boundary) or else
  /// the top of the hands; nullptr when both are empty. Tries to put the cart away after every item.
  InteractionObjectBase* Pop() override;
  int32_t BundleCount() const { return static_cast<int32_t>(miniChocoBundleStack.size()); }
  bool IsCarrying() const { return BundleCount() > 0 || OnHandCount() > 0; }
  /// Items carried (every bundle item counted).
  int32_t CarriedItems() const { return BundleCount() > 0 ? BundleCount() : OnHandCount(); }
  /// The kind carried (the last item taken), ChocoType::MAX when nothing is.
  ChocoType CarriedKind() const;
  /// The load is done: the hands are full, or loading ended early with something carried.
  bool IsLoaded() const { return loadEnded || IsFullHand(); }
  /// Loading ends here: with something carried the load is done; with nothing, the table is let go.
  void EndLoading();
  /// Items a full load of kind holds (whole bundles for a bundle kind).
  int32_t LoadItems(ChocoType kind) const;
  /// Items on their way to the held table: what is carried, or a full load while fetching it.
  int32_t PendingItems() const;
  /// Where goods of kind come from: its shelf, or the cafe's cup storage for cups; nullptr when
  /// there is none.
  Storage* SourceOf(ChocoType kind) const;
  /// Where the agent stands to take goods of kind from their source (slot 0 of the shelf, the
  /// cafe's cup pick-up point); its own position, with an error line, when there is none.
  Engine::Vector3 SourcePoint(ChocoType kind) const;
  /// Fired: stops where it is, puts everything carried back into the pool and lets go of its
  /// table, so that it starts afresh when hired again.
  void Dismiss();
  /// Every bundle-kind item carried, bottom first (the hand stack holds one of each whole bundle too).
  const std::vector<Engine::Ref<InteractionObjectBase>>& BundleItems() const { return miniChocoBundleStack; }
  /// The carrying place for the next item of kind type: its slot's standard place, or for a
  /// bundle kind the bundle place BundleCount() mod N. nullptr when the slot does not exist.
  Engine::Transform* GetTargetTrans(ChocoType type) const;

  bool IsCartShown() const override;
  /// Pops the cart in (0.3 s, out-back, to 1.3) or, once nothing is carried, out; the walking
  /// pose follows the cart.
  void CartOnOff(bool isOn) override;
  /// Everything carried goes back to the pool and both stacks are emptied; hides the cart when
  /// onOffCart.
  void ClearCart(bool onOffCart);
  void ClearCartTest() { ClearCart(true); }
  /// The base rule; the cart takes the layout of that level when it next comes out.
  void SetCapacityByLevel(int32_t level) override;
  /// The carrying pose ("Move Type"): 1 for carrying, 0 for empty-handed.
  void SetMoveType(float value);

  /// The base start step, then the cart's layout.
  void Start() override;
  /// Empties both stacks (the items themselves are left alone), like the base hand stack.
  void OnDisable() override;

 protected:
  /// "Move", "Interaction" and "Wait"; a new agent waits until the roster starts it.
  void GenerateState() override;

 private:
  void InitCartLayout();

  std::vector<Engine::Ref<InteractionObjectBase>> miniChocoBundleStack;  ///< Top = back.
  int32_t capacityLevel = 0;                                             ///< Chooses the cart's layout.
  bool loadEnded = false;  ///< Loading ended before the hands were full; cleared once empty.
};

}  // namespace Tavrin
