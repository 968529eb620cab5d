#pragma once
// The tip box beside a cafe table: customers leaving the table drop tip notes onto its pile,
// and the player collects them from its pad exactly as a counter's pile is collected.
// - The cafe table's record is found by the table's index whenever it is written (the list of
//   cafe table records may move as tables open), in the list of the stage held from Init.
// - The tipping routine does not write the record (the cafe table adds the tip to it first).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/floor/MoneyPile.h"

namespace Engine {
class MeshRenderer;
}

namespace Tavrin {

class CafeTableData;
class GameProgressData;
class InteractionObjectBase;
class PlayerController;

class TipBox : public Engine::Component {
 public:
  // Authored.
  const Engine::Template* moneyTemplate = nullptr;  ///< The tip note (kind Money).
  Engine::Ref<Engine::MeshRenderer> moneyMesh;      ///< The note mesh whose bounds space the pile.

  int32_t Money() const { return pile.Money(); }
  int32_t Count() const { return pile.Count(); }
  int32_t YCount() const { return pile.YCount(); }
  const std::vector<Engine::Ref<InteractionObjectBase>>& MoneyList() const { return pile.MoneyList(); }
  const MoneyPile& Pile() const { return pile; }
  /// The tipping routine is not running.
  bool IsEndRoutine() const { return !paymentCor; }

  /// Takes the cafe table's record and lays out its saved tips.
  void Init(const CafeTableData& tableData);
  /// Adds money to the pile and flies count notes from the customer onto it, one per frame.
  void Tip(int32_t money, int32_t count, Engine::Component& customer);
  /// Where the next note lies: the pile layout with the tip box's own position as its corner.
  Engine::Vector3 GetPositionMoney();
  /// One collection action: the top layer flies to the player; the rest is written to the record.
  void GetMoney(PlayerController& player);

  /// The cafe table's record, or nullptr before Init or without stage data.
  CafeTableData* TableData() const;

  void OnDisable() override;

 private:
  Engine::Routine TipProcess(int32_t count, Engine::Ref<Engine::Component> customer);

  MoneyPile pile;
  bool paymentCor = false;  ///< The tipping routine runs.
  bool hasTable = false;
  int32_t tableIndex = 0;   ///< The record's cafe table index.
  GameProgressData* stageProgress = nullptr;
};

}  // namespace Tavrin
