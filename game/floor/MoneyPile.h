#pragma once
// A pile of money notes (a counter's, a tip box's): where the next note lies and how the player
// collects it. The owners keep one each and save its note count and money in their records.
// - Layout: notes lie in layers of 3 x 3, twice a note's size apart, layers twice its height
//   apart; after 81 notes the layer index starts again at 0 (the 82nd note lies on the first).
// - Collection takes the top layer (notes mod 9, or 9) per action; every note is worth 1 but the
//   last note of the pile, which brings whatever money is left. A payment's money comes at once
//   and its notes one a frame, so a pile emptied meanwhile gets notes with no money behind them:
//   those bring nothing, and no note ever pays out money the pile does not hold.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Engine {
struct Template;
class Transform;
}

namespace Tavrin {

class InteractionObjectBase;

class MoneyPile {
 public:
  /// Upper bound of the notes a saved record may bring back; a larger saved count keeps its money
  /// on fewer notes (the last note carries the rest).
  static constexpr int32_t MaxRestoredNotes = 4096;
  /// Notes on distinct places before the layers start again at the bottom.
  static constexpr int32_t LayoutNotes = 81;

  /// A money note from the pool at position, or nullptr when there is no pool or template.
  static InteractionObjectBase* TakeNote(const Engine::Template* source, Engine::Vector3 position);

  int32_t Money() const { return money; }
  int32_t Count() const { return count; }
  int32_t YCount() const { return yCount; }
  const std::vector<Engine::Ref<InteractionObjectBase>>& MoneyList() const { return moneyList; }
  /// Money paid onto the pile and money handed to the player, since the pile was made (not
  /// saved; the store's census balances them).
  int64_t PaidIn() const { return paidIn; }
  int64_t HandedOut() const { return handedOut; }

  /// Money paid onto the pile, saturating at the largest amount.
  void AddMoney(int32_t amount);
  void SetMoney(int32_t amount) { money = amount; }

  /// Where note number count lies, for a pile cornered at corner with notes of half size
  /// extents; counts a new layer each time a multiple of 9 notes is reached.
  Engine::Vector3 NextPosition(Engine::Vector3 corner, Engine::Vector3 extents);
  /// Appends a note that now belongs to the pile.
  void Place(InteractionObjectBase* note);

  /// One collection action: flies the top layer to target, paying the player as it goes. With
  /// stopOnNegativeMoney a pile whose money is below 0 is set to 0 and the action stops (tip boxes).
  void Collect(Engine::Transform& target, bool stopOnNegativeMoney);

  /// Notes, layers and money to 0; the notes themselves stay listed where they are.
  void Reset();

 private:
  /// The player gets amount (when there is a flow manager to take it).
  void GiveMoney(int32_t amount);

  std::vector<Engine::Ref<InteractionObjectBase>> moneyList;  ///< Placement order.
  int32_t money = 0;                                          ///< Money held. [Limit: >= 0 in play]
  int32_t count = 0;                                          ///< Notes on the pile.
  int32_t yCount = 0;                                         ///< Layers started.
  int64_t paidIn = 0;
  int64_t handedOut = 0;
};

}  // namespace Tavrin
