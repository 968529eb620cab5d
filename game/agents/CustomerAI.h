#pragma once
// A customer: comes in from the spawner, picks an item kind offered by an opened table, takes its
// goods at a free spot of a table of that kind, queues at the counter of the goods' counter kind,
// pays while the counter is staffed and walks out with its bag; the store exit takes it back to
// the pool. States "Wait" (unused), "Move" and "Interaction"; see the behaviour files for each
// step of the visit.
// - "Paid" is payment >= needMoneyCount; payment is -1 until the payment step.
// - Per-visit data is reset by Init (when spawned) and Clear (when leaving); the states and their
//   sorted behaviours are kept across pool reuse.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/agents/HFSMBase.h"
#include "game/floor/FloorAgents.h"

namespace Tavrin {

class CafeTable;

class CustomerAI : public HFSMBase, public CounterCustomer, public ExitCustomer {
 public:
  // Authored.
  Engine::Ref<Engine::GameObject> canvasObject;  ///< The balloon over the head.
  Engine::Ref<Engine::Image> image;              ///< The balloon's picture.

  CustomerAI();

  bool IsOnCanvas() const;
  int32_t NeedMoneyCount() const { return needMoneyCount; }
  int32_t TotalPrice() const { return totalPrice; }
  int32_t Payment() const { return payment; }
  int32_t CounterIndex() const { return counterIndex; }
  /// The cafe table the customer sits at; none until the cafe seats it.
  Tavrin::CafeTable* CafeTable() const { return cafeTable; }
  /// Stored only when no cafe table is held or table is nullptr.
  void SetCafeTable(Tavrin::CafeTable* table);

  /// Starts a visit: empty hands of capacity wantProductionCount, not paid, walking ("Move").
  void Init(int32_t wantProductionCount);
  /// Ends a visit: everything in hand back to the pool, per-visit data reset, routines stopped.
  void Clear() override;
  void SetCounterIndex(int32_t index) override { counterIndex = index; }
  bool IsAllPayment() const { return payment >= needMoneyCount; }
  void SetNeedPay(int32_t moneyCount, int32_t totalPrice);
  void PayMent() { payment = needMoneyCount; }
  void ForecChangeWantProductionCount(int32_t count) { wantProductionCount = count; }
  /// targetSprite (when given) becomes the balloon's picture; then the balloon shows or hides.
  void OnOffCanvas(bool isOn, const Engine::Sprite* targetSprite);

  /// Takes itself out of the store: Clear, back to the pool under "Customer", and the spawner's
  /// count lowered.
  void ReturnToPool();

  // The checkout's view of the hands (same stack as HFSMBase's).
  int32_t OnHandCount() const override { return HFSMBase::OnHandCount(); }
  InteractionObjectBase* Pop() override { return HFSMBase::Pop(); }
  void Push(InteractionObjectBase* interactionObject) override { HFSMBase::Push(interactionObject); }
  Engine::Transform* OnHand() const override { return HFSMBase::OnHand(); }

  /// Looks up the "Customer" AI data when unset and walks at its default speed.
  void Start() override;

 protected:
  void GenerateState() override;

 private:
  int32_t payment = -1;
  int32_t needMoneyCount = 0;
  int32_t totalPrice = 0;
  int32_t counterIndex = 0;
  Tavrin::CafeTable* cafeTable = nullptr;  ///< Set and cleared by the cafe visit only.
};

}  // namespace Tavrin
