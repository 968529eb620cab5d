#pragma once
// A checkout desk for one counter kind. Customers queue on its numbered points; the one at the
// front is served only while the counter is staffed (the player on its pad, or for good once a
// cashier has arrived): its goods are packed into a shopping bag that flies into its hands, then
// its price turns into notes that fly onto the money pile beside the counter.
// - The counter's record (open state, notes and money of the pile) is looked up by counter kind
//   whenever it is written, never held across frames: other counters adding their records may
//   move the list. The list is the one of the stage its scene belongs to, held from its start.
// - At start it waits for the flow manager: a counter whose coin place has been bought opens
//   even when its record is missing or says closed.
// - The record's money follows every change of the pile's money at once (a save between a
//   payment and the end of its notes keeps that payment); its note count follows as the notes
//   land on the pile.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/agents/DestinationData.h"
#include "game/data/Enumerations.h"
#include "game/floor/MoneyPile.h"

namespace Engine {
class MeshRenderer;
}

namespace Tavrin {

class CounterCustomer;
class CounterData;
class GameProgressData;
class InteractionObjectBase;
class PlayerController;
class ShoppingBag;

class Counter : public Engine::Component {
 public:
  // Authored.
  Tavrin::CounterType type = Tavrin::CounterType::Dulcett;
  Tavrin::DestinationData destinationData;         ///< Queue points; 0 is the front, at the till.
  Engine::Ref<Engine::Transform> moneyTrans;       ///< Corner of the money pile.
  const Engine::Template* moneyTemplate = nullptr;  ///< A money note (kind Money).
  Engine::Ref<Engine::MeshRenderer> moneyMesh;     ///< The note mesh whose bounds space the pile.
  Engine::Ref<Engine::Transform> shoppingBagTrans;  ///< Where bags appear.
  const Engine::Template* shoppingBag = nullptr;    ///< The bag (a ShoppingBag).
  Engine::Ref<Engine::GameObject> parent;           ///< The visible counter; hidden until opened.
  bool isOpenAtStart = false;  ///< A fresh stage starts with this counter open (no coin place opens it).

  Tavrin::CounterType Type() const { return type; }
  bool IsPlayerOnCounter() const { return isPlayerOnCounter; }
  bool AutoCashier() const { return autoCahsier; }
  int32_t Money() const { return pile.Money(); }
  int32_t Count() const { return pile.Count(); }
  int32_t YCount() const { return pile.YCount(); }
  /// The bag routine / payment routine is not running.
  bool IsEndBagRoutine() const { return !makeBagCor; }
  bool IsEndRoutine() const { return !paymentCor; }
  const std::vector<Engine::Ref<InteractionObjectBase>>& MoneyList() const { return pile.MoneyList(); }
  const MoneyPile& Pile() const { return pile; }
  /// The bag being packed, from its making until it is in the customer's hands; nullptr otherwise.
  ShoppingBag* PackingBag() const;
  /// Customers that asked for a queue point, in arrival order (those destroyed read as nothing).
  const std::vector<Engine::Ref<Engine::Component>>& WaitingCustomerList() const { return waitingCustomerList; }

  /// The first free point behind the queue's tail, marked occupied; registers the customer with
  /// that point's index, or with the waiting count when no point was free.
  bool GetDestination(CounterCustomer& customer, DestinationPoint*& point);
  void AddCustomer(CounterCustomer& customer, int32_t index);
  /// The served customer leaves: removes the first of the waiting list, if any.
  void Exit();
  int32_t GetWaitingCount() const { return static_cast<int32_t>(waitingCustomerList.size()); }
  int32_t GetDestinationCount() const { return destinationData.DestinationCount(); }
  /// False outside 0..points - 1; else whether that point is free.
  bool GetIsEmpty(int32_t index) const;
  bool GetIsEmptyLastPoint() const { return GetIsEmpty(GetDestinationCount() - 1); }
  /// Point index (the last point without an index), marked occupied; nullptr outside the queue.
  DestinationPoint* GetPointByIndex(int32_t index);
  DestinationPoint* GetPointByIndex();

  /// Staffed when a cashier works here or isOn.
  void SetIsPlayerOnCounter(bool isOn) { isPlayerOnCounter = autoCahsier || isOn; }
  /// A cashier staffs the counter from now on.
  void SetAutoCash() { isPlayerOnCounter = autoCahsier = true; }

  /// Packs the customer's goods into a bag that flies into its hands, unless packing is running.
  void MakeBag(CounterCustomer& customer);
  /// Adds money to the pile and flies count notes from the customer onto it, one per frame.
  void PayMent(int32_t count, int32_t money, CounterCustomer& customer);
  /// One collection action of the money pad: the top layer flies to the player.
  void GetMoney(PlayerController& player);
  /// Where the next note lies (see MoneyPile).
  Engine::Vector3 GetPositionMoney();
  /// Notes, layers and money to 0; the notes stay where they are.
  void ResetMoney();
  /// Shows the counter with a pop-in and marks its record open.
  void Open();

  /// The stage's record of this counter kind, or nullptr (before start or without stage data).
  CounterData* GetCounterData() const;
  /// The progress of the counter's stage, held from its start.
  GameProgressData* StageProgress() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  Engine::Routine StartUp();
  Engine::Routine PayMentProcess(int32_t count, Engine::Ref<Engine::Component> customer);
  Engine::Routine MakeBagProcess(Engine::Ref<Engine::Component> customer);
  ShoppingBag* CreateBag();
  void InBag(ShoppingBag& bag, CounterCustomer& customer);
  void OnHandShoppingBag(ShoppingBag& bag, CounterCustomer& customer);
  /// A bag nobody will carry (its customer is gone) goes back to the pool.
  void DropPackingBag();
  /// Copies notes, money and kind into the record (when there is one).
  void WriteRecord();
  void ShowCounter(bool show);

  std::vector<Engine::Ref<Engine::Component>> waitingCustomerList;
  MoneyPile pile;
  Engine::Ref<ShoppingBag> packingBag;
  bool isPlayerOnCounter = false;
  bool autoCahsier = false;
  bool makeBagCor = false;   ///< The bag routine runs (cleared when it is marked finished).
  bool paymentCor = false;   ///< The payment routine runs.
  bool processing = false;   ///< A bag step is in flight.
  bool recordReady = false;  ///< The start routine has found or made the record.
  mutable GameProgressData* stageProgress = nullptr;
};

}  // namespace Tavrin
