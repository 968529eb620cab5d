/*
 * Audits the store's items and money. An item should be with exactly one holder, on its way back
 * to the pool, or waiting there once; a box still growing on a customer's hand is the exception.
 * Take first counts the pools' idle objects, then lets ListHolders collect who lists what, and
 * CheckItem judges each item against both. Money is compared with the baseline summed by Piles in
 * the constructor, so a report covers only what happened since the census was built. Describe
 * turns the report into text.
 */
#include "game/flow/StoreCensus.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/agents/Cup.h"
#include "game/agents/HFSMBase.h"
#include "game/agents/ProductionAI.h"
#include "game/cafe/CafeMachine.h"
#include "game/cafe/CafeTable.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/ShoppingBag.h"
#include "game/floor/Storage.h"
#include "game/floor/TipBox.h"
#include "game/player/PlayerController.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

namespace {

using Items = std::vector<Engine::Ref<InteractionObjectBase>>;

/// "Parent/Name" of a component's object, enough to find it in the scene.
std::string Where(const Engine::Component& component) {
  const Engine::GameObject& object = component.GetGameObject();
  const Engine::Transform* parent = object.GetTransform().Parent();
  return parent ? parent->GetGameObject().Name() + "/" + object.Name() : object.Name();
}

/// Who lists each item: the first holder's name and how many holders list it.
class Listings {
 public:
  // An empty reference is skipped, so callers need not check. The count is of entries, not of
  // distinct holders: an item listed twice by one holder also reaches 2 and shows its name twice.
  void Add(const InteractionObjectBase* item, const std::string& holder) {
    if (!item) return;
    Listing& listing = byItem[item];
    if (listing.count++ == 0) {
      listing.holders = holder;
    } else {
      listing.holders += " and " + holder;
    }
  }
  void AddAll(const Items& items, const std::string& holder) {
    for (const auto& item : items) Add(item.Get(), holder);
  }
  int32_t Count(const InteractionObjectBase& item) const {
    const auto found = byItem.find(&item);
    return found == byItem.end() ? 0 : found->second.count;
  }
  // Throws for an item that was never added, so ask Count first, as CheckItem does.
  const std::string& Holders(const InteractionObjectBase& item) const { return byItem.at(&item).holders; }

 private:
  struct Listing {
    int32_t count = 0;
    std::string holders;
  };
  std::unordered_map<const InteractionObjectBase*, Listing> byItem;
};

/// A production agent's hands: every bundle item once (the hand stack keeps one of each whole
/// bundle as its slot, which must be a bundle item the agent still carries).
void ListProduction(const ProductionAI& staff, Listings& listings, std::vector<CensusItemFault>& faults) {
  const std::string holder = Where(staff);
  listings.AddAll(staff.BundleItems(), holder);
  for (const auto& entry : staff.OnHandObjects()) {
    const InteractionObjectBase* item = entry.Get();
    if (!item) continue;
    if (!Const::MiniChocoes::IsMiniChoco(item->Key())) {
      listings.Add(item, holder);
      continue;
    }
    // The slot item is already counted through BundleItems; adding it here as well would bring it
    // to 2 and report it as held twice.
    const auto& bundle = staff.BundleItems();
    const bool carried =
        std::any_of(bundle.begin(), bundle.end(), [item](const auto& bundled) { return bundled.Get() == item; });
    if (!carried) {
      faults.push_back(
          {item->Key(), item->GetGameObject().Name(), holder, "counted as a carried bundle after it was handed over"});
    }
  }
}

Listings ListHolders(const Engine::Application& app, std::vector<CensusItemFault>& faults) {
  Listings listings;
  for (const Storage* storage : app.FindObjectsOfType<Storage>(true))
    listings.AddAll(storage->Items(), Where(*storage));
  for (const PlayerController* player : app.FindObjectsOfType<PlayerController>(true)) {
    const std::string holder = Where(*player);
    for (const InteractionObjectBase* item : player->OnHandObjectList().GetAllObjects()) listings.Add(item, holder);
  }
  for (const HFSMBase* agent : app.FindObjectsOfType<HFSMBase>(true)) {
    // Production agents are tested first, because the general branch would list their hand slots
    // without looking at the bundles.
    if (const auto* staff = dynamic_cast<const ProductionAI*>(agent)) {
      ListProduction(*staff, listings, faults);
    } else {
      listings.AddAll(agent->OnHandObjects(), Where(*agent));
    }
  }
  // A box is both holder and item: its contents are listed here, while the box itself needs an
  // entry from whoever has it.
  for (const Cup* box : app.FindObjectsOfType<Cup>(true)) listings.AddAll(box->InBoxList(), Where(*box));
  for (const CafeTable* table : app.FindObjectsOfType<CafeTable>(true)) {
    listings.AddAll(table->Cups(), Where(*table));
    listings.AddAll(table->Trash(), Where(*table));
  }
  for (const Counter* counter : app.FindObjectsOfType<Counter>(true)) {
    listings.AddAll(counter->MoneyList(), Where(*counter));
    listings.Add(counter->PackingBag(), Where(*counter));
  }
  for (const TipBox* box : app.FindObjectsOfType<TipBox>(true)) listings.AddAll(box->MoneyList(), Where(*box));
  for (const CafeMachine* machine : app.FindObjectsOfType<CafeMachine>(true)) {
    listings.AddAll(machine->LoadedChocolates(), Where(*machine));
  }
  return listings;
}

/// A box still growing on a customer's hand is held by that customer.
bool IsBoxInTheMaking(const InteractionObjectBase& item) {
  return dynamic_cast<const Cup*>(&item) && item.GetComponentInParent<HFSMBase>() != nullptr;
}

// The cases run from pool to holder, and each early return keeps the later rules off items they do
// not fit. Only an idle item can yield two faults; any other yields one at most.
void CheckItem(const InteractionObjectBase& item, int32_t idleCopies, const Listings& listings,
               std::vector<CensusItemFault>& faults) {
  const Engine::GameObject& object = item.GetGameObject();
  const int32_t listed = listings.Count(item);
  const auto fault = [&](std::string where, std::string problem) {
    faults.push_back({item.Key(), object.Name(), std::move(where), std::move(problem)});
  };
  if (idleCopies > 0) {
    if (listed > 0) fault(listings.Holders(item), "back in the pool while still held");
    if (idleCopies > 1) fault("the pool", fmt::format("waiting in the pool {0} times", idleCopies));
    return;
  }
  if (!object.ActiveSelf()) {
    fault(listed > 0 ? listings.Holders(item) : Where(item), "inactive outside the pool");
    return;
  }
  if (listed > 1) {
    fault(listings.Holders(item), "held twice");
  } else if (listed == 1 && item.IsReturning()) {
    // An item on its way back should have left its holder's list, so a single entry is already too
    // many; with no entry it passes.
    fault(listings.Holders(item), "still held while on its way back to the pool");
  } else if (listed == 0 && !item.IsReturning() && !IsBoxInTheMaking(item)) {
    fault(Where(item), "held by nothing");
  }
}

}  // namespace

// The limit covers item lines only; money lines follow whatever its value. With 12 item faults and
// maxLines 10, ten lines are followed by "... and 2 more items". A report without faults gives an
// empty text.
std::string StoreCensusReport::Describe(size_t maxLines) const {
  std::string text;
  for (size_t i = 0; i < items.size() && i < maxLines; ++i) {
    const CensusItemFault& fault = items[i];
    text += fmt::format("{0} {1} at {2}: {3}\n", ToString(fault.kind), fault.item, fault.where, fault.problem);
  }
  if (items.size() > maxLines) text += fmt::format("... and {0} more items\n", items.size() - maxLines);
  if (money.Difference() != 0) {
    text += fmt::format("money: {0} paid, {1} more on the piles, {2} collected: {3} unaccounted for\n", money.paid,
                        money.onPiles, money.collected, money.Difference());
  }
  for (const std::string& pile : money.uncollectable) text += pile + " holds money with no note to collect it by\n";
  return text;
}

// Piles reads app, so app has to be declared before baseline in the class; members are initialised
// in that order.
StoreCensus::StoreCensus(Engine::Application& application) : app(application), baseline(Piles()) {}

StoreCensus::PileFigures StoreCensus::Piles() const {
  PileFigures figures;
  const auto add = [&figures](const MoneyPile& pile) {
    figures.money += pile.Money();
    figures.paidIn += pile.PaidIn();
    figures.handedOut += pile.HandedOut();
  };
  for (const Counter* counter : app.FindObjectsOfType<Counter>(true)) add(counter->Pile());
  for (const TipBox* box : app.FindObjectsOfType<TipBox>(true)) add(box->Pile());
  return figures;
}

StoreCensusReport StoreCensus::Take() const {
  StoreCensusReport report;
  // Counts rather than flags, so an object queued twice in a pool, or once in each of two, shows
  // as 2.
  std::unordered_map<const Engine::GameObject*, int32_t> idle;
  for (const ObjectPool* pool : app.FindObjectsOfType<ObjectPool>(true)) {
    pool->ForEachIdle([&idle](const Engine::GameObject& object) { ++idle[&object]; });
  }
  const Listings listings = ListHolders(app, report.items);
  for (const InteractionObjectBase* item : app.FindObjectsOfType<InteractionObjectBase>(true)) {
    const auto found = idle.find(&item->GetGameObject());
    const int32_t idleCopies = found == idle.end() ? 0 : found->second;
    ++(idleCopies > 0 ? report.itemsIdle : report.itemsOut);
    CheckItem(*item, idleCopies, listings, report.items);
  }

  const PileFigures now = Piles();
  // If the piles go from 100 paid in, 60 handed out and 40 held to 160, 90 and 70, the report
  // shows 60 paid, 30 collected and 30 more on the piles. onPiles turns negative when more was
  // collected than paid since the baseline.
  report.money.paid = now.paidIn - baseline.paidIn;
  report.money.onPiles = now.money - baseline.money;
  report.money.collected = now.handedOut - baseline.handedOut;
  const auto checkNotes = [&report](const Engine::Component& owner, const MoneyPile& pile) {
    // Catches an amount above zero with no notes left; the sums above would not reveal it, as the
    // money still counts as lying on the pile.
    if (pile.Money() > 0 && pile.Count() <= 0) report.money.uncollectable.push_back(Where(owner));
  };
  for (const Counter* counter : app.FindObjectsOfType<Counter>(true)) checkNotes(*counter, counter->Pile());
  for (const TipBox* box : app.FindObjectsOfType<TipBox>(true)) checkNotes(*box, box->Pile());
  return report;
}

}  // namespace Tavrin
