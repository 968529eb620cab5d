#include "game/sim/ErrandChoice.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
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
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/sim/StorePlaces.h"
#include "game/sim/UpgradeOffers.h"
#include "game/ui/OfficeFootHold.h"

namespace Tavrin::Sim {

namespace {

constexpr float ServePatience = 25.0f;   ///< [s]
constexpr float PadPatience = 15.0f;     ///< Shelves, tables, the machine. [s]
constexpr float MoneyPatience = 10.0f;   ///< Money piles, tips, trash. [s]
constexpr float PayPatience = 40.0f;     ///< A coin place draws its price faster and faster. [s]
constexpr float OfficePatience = 10.0f;  ///< [s]
constexpr float IdlePatience = 1.0f;     ///< Looks again this often while waiting. [s]

bool Shows(const Engine::Component* component) { return component && component->GetGameObject().ActiveInHierarchy(); }

Engine::Vector3 SpotOf(const Engine::Component& pad) { return pad.GetTransform().Position(); }

int32_t Held(const PlayerController& player, ChocoType kind) {
  return std::max(0, player.OnHandObjectList().GetCountByKey(kind));
}

/// The kinds in the hands, in the order they were first picked up.
std::vector<ChocoType> HeldKinds(const PlayerController& player) {
  std::vector<ChocoType> kinds;
  for (ChocoType kind : player.OnHandObjectList().KeyList()) {
    if (Held(player, kind) > 0 && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  return kinds;
}

float FillShare(const Table& table) {
  const Storage& storage = table.Stoage();
  return storage.GetMaxCount() > 0 ? static_cast<float>(storage.GetObjectCount()) / storage.GetMaxCount() : 1.0f;
}

bool IsOpenTable(const TableSpot& spot) { return spot.table->IsOpened() && Shows(spot.pad); }

const CoinPlaceSpot* NextPlace(const StorePlaces& places) {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!flow) return nullptr;
  for (const CoinPlaceSpot& spot : places.coinPlaces) {
    const CoinPlace& place = *spot.place;
    if (place.Order() != flow->CoinPlaceOrder() || place.IsBought() || place.IsHide()) continue;
    if (Shows(&place) && Shows(spot.pad)) return &spot;
  }
  return nullptr;
}

/// What is still to pay into the place, 0 for none.
int32_t LeftToPay(const CoinPlaceSpot* spot) {
  return spot ? std::max(0, spot->place->NeedMoneyCount() - spot->place->NowMoney()) : 0;
}

/// The open table of kind with room that is emptiest, or nullptr.
const TableSpot* EmptiestTableOf(const StorePlaces& places, ChocoType kind) {
  const TableSpot* best = nullptr;
  for (const TableSpot& spot : places.tables) {
    if (spot.table->TargetData() != kind || !IsOpenTable(spot) || spot.table->Stoage().IsFull()) continue;
    if (!best || FillShare(*spot.table) < FillShare(*best->table)) best = &spot;
  }
  return best;
}

Errand Make(ErrandKind kind, const Engine::Component& pad, float patience, std::function<bool()> done) {
  Errand errand;
  errand.kind = kind;
  errand.spot = SpotOf(pad);
  errand.patience = patience;
  errand.done = std::move(done);
  return errand;
}

Errand Fetch(const TableSpot& spot, PlayerController& player, int32_t wanted, bool forMachine) {
  Shelf* shelf = spot.shelf;
  const ChocoType kind = shelf->TargetData();
  Errand errand = Make(ErrandKind::Fetch, *spot.shelfPad, PadPatience, [&player, shelf, kind, wanted] {
    return player.IsFull() || shelf->GetObjectCount() <= 0 || Held(player, kind) >= wanted;
  });
  errand.feedsMachine = forMachine;
  return errand;
}

Errand Stock(const TableSpot& spot, PlayerController& player) {
  Table* table = spot.table;
  const ChocoType kind = table->TargetData();
  return Make(ErrandKind::Stock, *spot.pad, PadPatience,
              [&player, table, kind] { return Held(player, kind) <= 0 || table->Stoage().IsFull(); });
}

Errand Collect(const CounterSpot& spot) {
  Counter* counter = spot.counter;
  return Make(ErrandKind::Collect, *spot.moneyPad, MoneyPatience, [counter] { return counter->Count() <= 0; });
}

Errand CollectTips(const CafeTableSpot& spot) {
  TipBox* box = spot.table->tipBox.Get();
  return Make(ErrandKind::CollectTips, *spot.tipPad, MoneyPatience, [box] { return !box || box->Count() <= 0; });
}

/// Money lying on piles and in tip boxes that show.
int32_t MoneyLying(const StorePlaces& places) {
  int32_t lying = 0;
  for (const CounterSpot& spot : places.counters) {
    if (Shows(spot.moneyPad)) lying += spot.counter->Money();
  }
  for (const CafeTableSpot& spot : places.cafeTables) {
    if (Shows(spot.tipPad) && spot.table->tipBox) lying += spot.table->tipBox->Money();
  }
  return lying;
}

/// The errand that takes the biggest pile of money (counter or tips), if any lies around.
std::optional<Errand> CollectBiggest(const StorePlaces& places) {
  const CounterSpot* counter = nullptr;
  for (const CounterSpot& spot : places.counters) {
    if (!Shows(spot.moneyPad) || spot.counter->Count() <= 0) continue;
    if (!counter || spot.counter->Money() > counter->counter->Money()) counter = &spot;
  }
  const CafeTableSpot* tips = nullptr;
  for (const CafeTableSpot& spot : places.cafeTables) {
    const TipBox* box = spot.table->tipBox.Get();
    if (!Shows(spot.tipPad) || !box || box->Count() <= 0) continue;
    if (!tips || box->Money() > tips->table->tipBox->Money()) tips = &spot;
  }
  if (tips && (!counter || tips->table->tipBox->Money() > counter->counter->Money())) return CollectTips(*tips);
  if (counter) return Collect(*counter);
  return std::nullopt;
}

/// The unstaffed open counter with the most customers waiting, if any waits (and its queue
/// moves when served).
const CounterSpot* CounterToServe(const ChoiceContext& context) {
  const CounterSpot* best = nullptr;
  for (const CounterSpot& spot : context.places.counters) {
    const Counter& counter = *spot.counter;
    if (!Shows(spot.pad) || counter.AutoCashier() || counter.GetWaitingCount() <= 0) continue;
    const auto& stalled = context.stalledCounters;
    if (std::find(stalled.begin(), stalled.end(), &counter) != stalled.end()) continue;
    if (!best || counter.GetWaitingCount() > best->counter->GetWaitingCount()) best = &spot;
  }
  return best;
}

/// The first upgrade the policy would buy holding money, if any.
std::optional<UpgradeOffer> WantedUpgrade(const ChoiceContext& context, int32_t money) {
  const StorePlaces& places = context.places;
  const bool playerOffice = Shows(places.playerOffice) && context.playerOfficeReady;
  const bool staffOffice = Shows(places.staffOffice) && context.staffOfficeReady;
  if (context.policy == UpgradePolicy::None || (!playerOffice && !staffOffice)) return std::nullopt;
  const int32_t nextPlaceLeft = NextPlaceLeft(places);
  for (const UpgradeOffer& offer : CurrentOffers(context.app, playerOffice, staffOffice)) {
    if (WantsUpgrade(context.policy, offer.price, money, nextPlaceLeft)) return offer;
  }
  return std::nullopt;
}

std::optional<Errand> UpgradeErrand(const ChoiceContext& context) {
  const auto offer = WantedUpgrade(context, ManagerTable::InGameFlowManager()->Money());
  if (!offer) return std::nullopt;
  OfficeFootHold* pad = offer->inStaffOffice ? context.places.staffOffice : context.places.playerOffice;
  Errand errand = Make(ErrandKind::Upgrade, *pad, OfficePatience, {});
  errand.office = pad;
  return errand;
}

/// Where the goods in hand go: the machine when they were fetched for it, else the emptiest
/// table of a kind carried, else the machine when it takes that kind.
std::optional<Errand> PutDownGoods(const ChoiceContext& context, PlayerController& player) {
  const StorePlaces& places = context.places;
  CafeTableFootHold* feed = places.machineFeedPad;
  const bool machineTakes = Shows(feed) && Held(player, feed->TargetData()) > 0;
  const auto feedErrand = [&] {
    const ChocoType kind = feed->TargetData();
    return Make(ErrandKind::FeedMachine, *feed, PadPatience, [&player, kind] { return Held(player, kind) <= 0; });
  };
  if (machineTakes && context.carryingForMachine) return feedErrand();
  for (ChocoType kind : HeldKinds(player)) {
    if (kind == ChocoType::Trash) continue;
    if (const TableSpot* table = EmptiestTableOf(places, kind)) return Stock(*table, player);
  }
  if (machineTakes) return feedErrand();
  return std::nullopt;
}

std::optional<Errand> ClearTrash(const StorePlaces& places, PlayerController& player) {
  if (player.GetOnHandCount() > 0 && !player.OnHandTrash()) return std::nullopt;
  for (const CafeTableSpot& spot : places.cafeTables) {
    CafeTable* table = spot.table;
    if (!Shows(spot.trashPad) || !table->IsDirty()) continue;
    return Make(ErrandKind::ClearTrash, *spot.trashPad, MoneyPatience, [table] { return !table->IsDirty(); });
  }
  return std::nullopt;
}

/// No cafe table that shows has a clean free seat, and one is dirty: paid customers wait for the
/// player to clear it.
bool SeatsWanted(const StorePlaces& places) {
  bool dirty = false;
  for (const CafeTableSpot& spot : places.cafeTables) {
    if (!Shows(spot.trashPad)) continue;
    if (spot.table->IsDirty()) {
      dirty = true;
    } else if (!spot.table->IsFullSeat()) {
      return false;
    }
  }
  return dirty;
}

/// Whether the hands take more: not full, and holding no trash (the shelves give none then).
bool HandsTake(const PlayerController& player) { return !player.IsFull() && !player.OnHandTrash(); }

/// Something that runs low and the errand that starts refilling it.
struct StockNeed {
  float share = 1.0f;  ///< How full it is. [0..1]
  std::function<Errand()> start;
};

/// Every display table with stock on its shelf, the cup table while the machine has cups, and
/// the machine's input while the chocolate shelf has stock; none while the hands take nothing.
std::vector<StockNeed> StockNeeds(const StorePlaces& places, PlayerController& player) {
  std::vector<StockNeed> needs;
  if (!HandsTake(player)) return needs;
  HotChocoFootHold* cupPad = places.cupPad;
  Storage* cups = Shows(cupPad) ? cupPad->storage.Get() : nullptr;
  for (const TableSpot& spot : places.tables) {
    if (!IsOpenTable(spot)) continue;
    const TableSpot* table = &spot;
    const int32_t room = spot.table->Stoage().GetReaminCount();
    if (spot.shelf) {
      if (!Shows(spot.shelfPad) || spot.shelf->GetObjectCount() <= 0) continue;
      needs.push_back({FillShare(*spot.table), [table, &player, room] { return Fetch(*table, player, room, false); }});
    } else if (spot.table->TargetData() == ChocoType::HotChocoCup && cups && cups->GetObjectCount() > 0) {
      needs.push_back({FillShare(*spot.table), [cupPad, cups, &player, room] {
                         return Make(ErrandKind::TakeCups, *cupPad, MoneyPatience, [&player, cups, room] {
                           return player.IsFull() || cups->GetObjectCount() <= 0 ||
                                  Held(player, ChocoType::HotChocoCup) >= room;
                         });
                       }});
    }
  }
  CafeTableFootHold* feed = places.machineFeedPad;
  Storage* input = Shows(feed) ? feed->storage.Get() : nullptr;
  if (input && input->GetMaxCount() > 0) {
    for (const TableSpot& spot : places.tables) {
      if (!spot.shelf || spot.shelf->TargetData() != feed->TargetData() || !Shows(spot.shelfPad)) continue;
      if (spot.shelf->GetObjectCount() <= 0) break;
      const TableSpot* source = &spot;
      const int32_t room = std::max(0, input->GetMaxCount() - input->GetObjectCount());
      const float share = static_cast<float>(input->GetObjectCount()) / static_cast<float>(input->GetMaxCount());
      if (room > 0) needs.push_back({share, [source, &player, room] { return Fetch(*source, player, room, true); }});
      break;
    }
  }
  return needs;
}

/// Refilling the emptiest thing below share, if any.
std::optional<Errand> Restock(const StorePlaces& places, PlayerController& player, float share) {
  const std::vector<StockNeed> needs = StockNeeds(places, player);
  const StockNeed* emptiest = nullptr;
  for (const StockNeed& need : needs) {
    if (need.share < share && (!emptiest || need.share < emptiest->share)) emptiest = &need;
  }
  if (!emptiest) return std::nullopt;
  return emptiest->start();
}

Errand Idle(const StorePlaces& places, const PlayerController& player) {
  Errand errand;
  errand.kind = ErrandKind::Idle;
  errand.spot = player.GetTransform().Position();
  errand.patience = IdlePatience;
  // Customers come to a counter nobody staffs: wait there to serve them at once.
  for (const CounterSpot& spot : places.counters) {
    if (Shows(spot.pad) && !spot.counter->AutoCashier()) {
      errand.spot = SpotOf(*spot.pad);
      break;
    }
  }
  return errand;
}

}  // namespace

int32_t NextPlaceLeft(const StorePlaces& places) { return LeftToPay(NextPlace(places)); }

Errand ChooseErrand(const ChoiceContext& context) {
  const StorePlaces& places = context.places;
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  PlayerController& player = *flow.PlayerController();

  const auto bin = [&] {
    return Make(ErrandKind::BinTrash, *places.trashBin, MoneyPatience,
                [&player] { return player.GetOnHandCount() <= 0; });
  };
  if (player.OnHandTrash() && Shows(places.trashBin)) return bin();
  if (context.policy == UpgradePolicy::Every) {
    if (auto upgrade = UpgradeErrand(context)) return *upgrade;
  }
  const CoinPlaceSpot* next = NextPlace(places);
  const int32_t left = LeftToPay(next);
  if (next && flow.Money() >= left) {
    CoinPlace* place = next->place;
    return Make(ErrandKind::PayCoinPlace, *next->pad, PayPatience,
                [place, &flow] { return place->IsBought() || flow.Money() <= 0; });
  }
  if (auto upgrade = UpgradeErrand(context)) return *upgrade;
  // Money lying around that pays for the next place, or for an upgrade the policy wants.
  const int32_t reachable = flow.Money() + MoneyLying(places);
  if ((next && reachable >= left) || WantedUpgrade(context, reachable)) {
    if (auto collect = CollectBiggest(places)) return *collect;
  }
  // Paid customers waiting for a seat come first: hands are emptied, and not filled again, until
  // a table is clear.
  const bool seatsWanted = SeatsWanted(places);
  if (seatsWanted) {
    if (auto trash = ClearTrash(places, player)) return *trash;
    if (auto putDown = PutDownGoods(context, player)) return *putDown;
    // Goods that go nowhere now (the machine and their tables full) would keep the trash away.
    if (player.GetOnHandCount() > 0 && Shows(places.trashBin)) return bin();
  }
  if (const CounterSpot* counter = CounterToServe(context)) {
    Counter* serving = counter->counter;
    Errand errand = Make(ErrandKind::Serve, *counter->pad, ServePatience, [serving] {
      return serving->GetWaitingCount() <= 0 && serving->IsEndRoutine() && serving->IsEndBagRoutine();
    });
    errand.counter = serving;
    return errand;
  }
  if (auto putDown = PutDownGoods(context, player)) return *putDown;
  if (auto trash = ClearTrash(places, player)) return *trash;
  if (!seatsWanted) {
    if (auto restock = Restock(places, player, RestockShare)) return *restock;
  }
  if (auto collect = CollectBiggest(places)) return *collect;
  if (!seatsWanted) {
    if (auto topUp = Restock(places, player, TopUpShare)) return *topUp;
  }
  return Idle(places, player);
}

}  // namespace Tavrin::Sim
