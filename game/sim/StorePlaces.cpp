/*
 * Searches the running stage for its objects and joins each to the pads that serve it, by
 * comparing the pointers they hold. Tables, counters and cafe tables are listed only with the pads
 * they need, so users of those lists needn't test these pads for null. A table's shelf and shelf
 * pad may still be missing.
 */
#include "game/sim/StorePlaces.h"

#include "engine/core/Application.h"
#include "game/cafe/CafeTable.h"
#include "game/cafe/CafeTableFootHold.h"
#include "game/cafe/CafeTableTrashFootHold.h"
#include "game/cafe/HotChocoFootHold.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/floor/TipBox.h"
#include "game/floor/TipBoxFootHold.h"
#include "game/floor/TrashBinFoothold.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceFootHold.h"
#include "game/ui/OfficeFootHold.h"

namespace Tavrin::Sim {

namespace {

/// The pad of type Pad whose storage is storage, or nullptr.
template <typename Pad>
Pad* PadServing(const std::vector<Pad*>& pads, const Storage* storage) {
  // Compares identity, not contents: the pad must refer to the very same storage object.
  for (Pad* pad : pads) {
    if (pad->storage.Get() == storage) return pad;
  }
  return nullptr;
}

}  // namespace

// The true passed to each search includes inactive objects, which is how parts still locked get
// in.
StorePlaces StorePlaces::Find(Engine::Application& app) {
  StorePlaces places;
  const std::vector<TableFootHold*> tablePads = app.FindObjectsOfType<TableFootHold>(true);
  const std::vector<ShelfFootHold*> shelfPads = app.FindObjectsOfType<ShelfFootHold>(true);
  const std::vector<Shelf*> shelves = app.FindObjectsOfType<Shelf>(true);
  for (Table* table : app.FindObjectsOfType<Table>(true)) {
    TableSpot spot;
    spot.table = table;
    spot.pad = PadServing(tablePads, table->storage.Get());
    if (!spot.pad) continue;  // A table the player never stocks (the machine station's place).
    // Shelf and table hold no link to each other here; equal target data pairs them. The first
    // match wins and ends the search, even if that shelf has no pad; without a match both shelf
    // fields stay null.
    for (Shelf* shelf : shelves) {
      if (shelf->TargetData() != table->TargetData()) continue;
      spot.shelf = shelf;
      spot.shelfPad = PadServing(shelfPads, shelf);
      break;
    }
    places.tables.push_back(spot);
  }

  const std::vector<CounterFootHold*> counterPads = app.FindObjectsOfType<CounterFootHold>(true);
  const std::vector<MoneyFootHold*> moneyPads = app.FindObjectsOfType<MoneyFootHold>(true);
  for (Counter* counter : app.FindObjectsOfType<Counter>(true)) {
    CounterSpot spot;
    spot.counter = counter;
    // There is no break, so if several pads name the same counter the last one is kept.
    for (CounterFootHold* pad : counterPads) {
      if (pad->counter.Get() == counter) spot.pad = pad;
    }
    for (MoneyFootHold* pad : moneyPads) {
      if (pad->targetCounter.Get() == counter) spot.moneyPad = pad;
    }
    // A counter lacking either pad is left out altogether.
    if (spot.pad && spot.moneyPad) places.counters.push_back(spot);
  }

  const std::vector<CoinPlaceFootHold*> coinPads = app.FindObjectsOfType<CoinPlaceFootHold>(true);
  for (CoinPlace* place : app.FindObjectsOfType<CoinPlace>(true)) {
    // Makes one entry for each matching pad: a place without a pad gets none, one with two pads
    // gets two.
    for (CoinPlaceFootHold* pad : coinPads) {
      if (pad->coinPlace.Get() == place) places.coinPlaces.push_back({place, pad});
    }
  }

  // The conditional picks which of the two fields is assigned. Any type other than the player's
  // goes to staffOffice, and a later pad of the same kind replaces an earlier one.
  for (OfficeFootHold* pad : app.FindObjectsOfType<OfficeFootHold>(true)) {
    (pad->type == OfficeType::PlayerUpdgrade ? places.playerOffice : places.staffOffice) = pad;
  }
  places.machineFeedPad = app.FindObjectOfType<CafeTableFootHold>(true);
  places.cupPad = app.FindObjectOfType<HotChocoFootHold>(true);
  places.trashBin = app.FindObjectOfType<TrashBinFoothold>(true);

  const std::vector<TipBoxFootHold*> tipPads = app.FindObjectsOfType<TipBoxFootHold>(true);
  const std::vector<CafeTableTrashFootHold*> trashPads = app.FindObjectsOfType<CafeTableTrashFootHold>(true);
  for (CafeTable* table : app.FindObjectsOfType<CafeTable>(true)) {
    CafeTableSpot spot;
    spot.table = table;
    for (TipBoxFootHold* pad : tipPads) {
      // The tip pad is matched through the tip box it shares with the table, the trash pad through
      // the table itself.
      if (pad->tipBox.Get() == table->tipBox.Get()) spot.tipPad = pad;
    }
    for (CafeTableTrashFootHold* pad : trashPads) {
      if (pad->cafeTable.Get() == table) spot.trashPad = pad;
    }
    if (spot.tipPad && spot.trashPad) places.cafeTables.push_back(spot);
  }
  return places;
}

}  // namespace Tavrin::Sim
