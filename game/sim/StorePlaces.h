#pragma once
// Where things are in a running stage, for the simulated player: every display table with its
// pad and the stock shelf (and pad) that feeds it, every counter with its serving and money
// pads, the office pads and the cafe's pads. Found once the stage is up; parts still locked are
// found too (inactive) and are used once they show.
// - Pointers stay valid while the stage scene lives; find the places again after a stage change.
#include <vector>

namespace Engine {
class Application;
}

namespace Tavrin {
class CafeTable;
class CafeTableFootHold;
class CafeTableTrashFootHold;
class CoinPlace;
class CoinPlaceFootHold;
class Counter;
class CounterFootHold;
class HotChocoFootHold;
class MoneyFootHold;
class OfficeFootHold;
class Shelf;
class ShelfFootHold;
class Table;
class TableFootHold;
class TipBoxFootHold;
class TrashBinFoothold;
}  // namespace Tavrin

namespace Tavrin::Sim {

struct TableSpot {
  Table* table = nullptr;
  TableFootHold* pad = nullptr;
  Shelf* shelf = nullptr;  ///< The stock shelf of the table's kind; nullptr for the cup table.
  ShelfFootHold* shelfPad = nullptr;
};

struct CounterSpot {
  Counter* counter = nullptr;
  CounterFootHold* pad = nullptr;
  MoneyFootHold* moneyPad = nullptr;
};

struct CafeTableSpot {
  CafeTable* table = nullptr;
  TipBoxFootHold* tipPad = nullptr;
  CafeTableTrashFootHold* trashPad = nullptr;
};

struct CoinPlaceSpot {
  CoinPlace* place = nullptr;
  CoinPlaceFootHold* pad = nullptr;
};

struct StorePlaces {
  std::vector<TableSpot> tables;  ///< Display tables with a pad, the cafe's cup table included.
  std::vector<CounterSpot> counters;
  std::vector<CoinPlaceSpot> coinPlaces;
  OfficeFootHold* playerOffice = nullptr;
  OfficeFootHold* staffOffice = nullptr;
  CafeTableFootHold* machineFeedPad = nullptr;  ///< Takes chocolates into the cafe's machine.
  HotChocoFootHold* cupPad = nullptr;           ///< Gives the machine's cups.
  std::vector<CafeTableSpot> cafeTables;
  TrashBinFoothold* trashBin = nullptr;

  /// Every place of the stage running in app.
  static StorePlaces Find(Engine::Application& app);
};

}  // namespace Tavrin::Sim
