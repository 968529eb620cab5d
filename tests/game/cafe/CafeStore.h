#pragma once
// The customer test store with a whole cafe built by BuildCafe: its counter, the hot-chocolate
// display table (index 1) and the station's place (index 2) in the display-table list, three cafe
// tables with a one-second cup period, and the trash bin. Customers are real agents on the
// navigation mesh; seated customers can also be placed directly at a table.
#include <optional>
#include <vector>

#include "game/agents/CustomerAI.h"
#include "game/cafe/CafeBuilders.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeTable.h"
#include "tests/support/CustomerStore.h"

namespace Tavrin::Testing {

class CafeStore : public CustomerStore {
 protected:
  static constexpr float CupPeriod = 1.0f;  ///< [s]
  static constexpr int32_t TipNotes = 2;
  static constexpr int32_t TipMoney = 5;

  CafeStore();

  void AddToStore(Engine::Scene& scene) override;
  /// Saves like a pause, throws the stage away and builds it again from what was saved.
  void Restart();
  /// A paid customer in the pool's body, seated at a free seat of table with cups hot-chocolate
  /// cups in hand, put down on the table as its cafe visit does it.
  CustomerAI& SeatCustomer(CafeTable& table, int32_t cups);
  /// The trigger callbacks of every component of volume's object, as the player enters it.
  void PlayerEnters(Engine::Component& volume);
  CafeTable& Table(size_t i) const { return *cafe->tables[i]; }
  CafeController& Controller() const { return cafe->controller; }

  std::vector<TableSetup> storeTables{{ChocoType::HotChocoCup, 2}};
  SpawnerTuning tuning;
  int32_t openedStoreTables = -1;
  std::optional<BuiltCafe> cafe;
};

}  // namespace Tavrin::Testing
