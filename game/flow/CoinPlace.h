#pragma once
// A marked spot on the store floor with a price. While the player stands on its pad money flies
// from the player onto it; a fill bar and a label show what is still to pay. Paid in full, it
// performs its one unlock (a table, a cashier, an office, a counter, a new area, a cafe part),
// hides itself, and the flow manager shows the coin place with the next order number.
// - The amount paid into a shown place is kept in the stage's progress (its own record, written
//   with every save) and restored when the stage starts again, so a partly paid place stays
//   partly paid.
// - A place priced 0 or less has nothing to pay: it unlocks at its first pad action.
// - Unlocks whose targets come with the staff roster and the cafe go through CoinPlaceTargets.h.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/Enumerations.h"

namespace Engine {
class Text;
}

namespace Tavrin {

class CoinPlacePaidData;
class GameProgressData;

class CoinPlace : public Engine::Component {
 public:
  // Authored.
  /// Icons on the spot: 1 for HireCasher, 2 for the cafe level-ups, 3 for NewMap.
  std::vector<Engine::Ref<Engine::GameObject>> icons;
  bool isCameraMove = false;  ///< The camera moves to the place when it is shown.
  CoinPlaceType type = CoinPlaceType::CreateTable;
  int32_t needMoneyCount = 0;            ///< The price.
  Engine::Ref<Engine::GameObject> fill;  ///< The fill bar; its vertical scale shows the paid share.
  Engine::Ref<Engine::Text> countText;   ///< The amount still to pay.
  int32_t order = 0;                     ///< Number in the stage's unlock order.
  Engine::Ref<Engine::GameObject> office;          ///< Offfice: the building to reveal.
  Engine::Ref<Engine::Transform> casherPos;        ///< HireCasher: where the cashier stands.
  Tavrin::CounterType counterType = Tavrin::CounterType::Dulcett;  ///< Counter, CafeCounter.
  Engine::Ref<Engine::GameObject> machineParent;   ///< CafeMachine: the hot-chocolate station.
  int32_t openCount = 0;                           ///< Read by nothing.
  Engine::Ref<Engine::GameObject> wall;            ///< NewMap: the wall closing the new area.
  Engine::Ref<Engine::GameObject> newMap;          ///< NewMap: the new area.
  int32_t targetTableIndex = 0;                    ///< CafeTableLevelUp: the cafe table.

  bool IsCameraMove() const { return isCameraMove; }
  CoinPlaceType Type() const { return type; }
  int32_t NeedMoneyCount() const { return needMoneyCount; }
  int32_t Order() const { return order; }
  Engine::GameObject* Office() const { return office.Get(); }
  Engine::Transform* CasherPos() const { return casherPos.Get(); }
  /// Nothing is left to pay (price - paid <= 0).
  bool IsAllPayment() const;
  /// The unlock has been performed (also for a place that had nothing to pay).
  bool IsBought() const { return isBought; }
  int32_t NowMoney() const { return nowMoney; }
  int32_t NeedMoney() const { return needMoney; }
  bool IsHold() const { return isHold; }
  bool IsHide() const { return isHide; }

  /// Receives money; paid in full, performs the unlock of the place's type.
  void AddMoney(int32_t price);
  /// Tweens the fill bar to the paid share (at least 0.1) unless a fill tween runs.
  void OnFiil();
  /// Stops the fill tween.
  void OffFill();
  /// Repeats the cashier hire of a place bought before this start (no sound, order or hiding).
  void ForceHireCasher();
  /// Repeats the opening of the new area at once (no tween).
  void ForceOpenMap();
  /// Undo: table places become unpaid again; any other kind dismisses one production staff.
  void Reset();
  /// Scales the place from zero to one, then deactivates it.
  void Open();

  void Awake() override;
  void Start() override;

 private:
  Engine::Routine StartUp();
  void Unlock();
  void Finish();
  void HideThis();
  void HireCasher();
  void ShowRemaining(int32_t remaining);
  /// This place's rank among the places of the same order and type (the record's key).
  int32_t PaidIndex() const;
  /// The progress of this place's stage, held from its start.
  GameProgressData* StageProgress();
  CoinPlacePaidData* PaidRecord();
  void SavePaid();
  void ForgetPaid();
  void RestorePaid();

  int32_t nowMoney = 0;   ///< Paid so far.
  bool isHold = false;    ///< A fill-bar tween runs.
  bool isHide = false;    ///< A table place has been paid and is hiding.
  int32_t needMoney = 0;  ///< Still to pay as last computed by AddMoney; 0 until the first.
  bool isBought = false;
  GameProgressData* stageProgress = nullptr;
};

}  // namespace Tavrin
