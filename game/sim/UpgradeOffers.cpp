/*
 * Turns the state of the two upgrade offices into a price-sorted list of what can be bought, and
 * finds the buttons that carry out a purchase. CurrentOffers goes through the upgrades of each
 * open office and asks RowOf for the popup's row. A built row supplies its own figures through
 * AddRowOffer, and otherwise some upgrades fall back on configured prices and current levels. Both
 * ways end in AddOffer, which drops whatever has no further level. BuyButton and CloseButton look
 * the popups up again on each call, so nothing is cached here.
 */
#include "game/sim/UpgradeOffers.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupUpgradePlayer.h"
#include "game/ui/PopupUpgradeStaff.h"

namespace Tavrin::Sim {

namespace {

using Data::PlayData;

/// The offer of a row at level with its price list and maximum level; nothing at the top.
void AddOffer(std::vector<UpgradeOffer>& offers, Upgrade upgrade, bool staffOffice, int32_t level, int32_t maxLevel,
              const std::vector<int32_t>& prices) {
  // The current level is also the index of the next price. With prices {100, 200, 400}, level 2
  // gives price 400 and nextLevel 3, while level 3 gives no offer even if maxLevel is 5. The
  // negative check must come before the cast to size_t, which would turn -1 into a huge index.
  if (level < 0 || level >= maxLevel || static_cast<size_t>(level) >= prices.size()) return;
  offers.push_back({upgrade, prices[static_cast<size_t>(level)], level + 1, staffOffice});
}

void AddRowOffer(std::vector<UpgradeOffer>& offers, Upgrade upgrade, bool staffOffice, const HROfficUI& row) {
  if (row.blindobject && row.blindobject->ActiveSelf()) return;  // Covered until staff are hired.
  AddOffer(offers, upgrade, staffOffice, row.Level(), row.GetMaxLevel(), row.PriceList());
}

// The result points into the popup component, so it is only good while that popup exists and must
// not be kept. It may be a row that has not been built yet, which is why callers test IsInit
// before using its figures or its button.
const HROfficUI* RowOf(Engine::Application& app, Upgrade upgrade) {
  switch (upgrade) {
    case Upgrade::PlayerSpeed:
    case Upgrade::PlayerCapacity: {
      const auto* popup = app.FindObjectOfType<PopupUpgradePlayer>(true);
      if (!popup) return nullptr;
      return upgrade == Upgrade::PlayerSpeed ? &popup->upgradeMoveSpeed : &popup->upgradeCapacity;
    }
    case Upgrade::Hire:
    case Upgrade::StaffSpeed:
    case Upgrade::StaffCapacity: {
      const auto* popup = app.FindObjectOfType<PopupUpgradeStaff>(true);
      if (!popup) return nullptr;
      if (upgrade == Upgrade::Hire) return &popup->hireEmployee;
      return upgrade == Upgrade::StaffSpeed ? &popup->upgradeMoveSpeed : &popup->upgradeCapacity;
    }
  }
  return nullptr;
}

}  // namespace

std::string_view ToString(Upgrade upgrade) {
  switch (upgrade) {
    case Upgrade::PlayerSpeed:
      return "PlayerSpeed";
    case Upgrade::PlayerCapacity:
      return "PlayerCapacity";
    case Upgrade::Hire:
      return "Hire";
    case Upgrade::StaffSpeed:
      return "StaffSpeed";
    case Upgrade::StaffCapacity:
      return "StaffCapacity";
  }
  // Reached only by a value outside the enumeration, since each named one returns above.
  return "PlayerSpeed";
}

std::vector<UpgradeOffer> CurrentOffers(Engine::Application& app, bool playerOfficeOpen, bool staffOfficeOpen) {
  std::vector<UpgradeOffer> offers;
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (playerOfficeOpen && flow) {
    for (Upgrade upgrade : {Upgrade::PlayerSpeed, Upgrade::PlayerCapacity}) {
      const HROfficUI* row = RowOf(app, upgrade);
      // One source per upgrade: a built row decides alone, even when it yields no offer because it
      // is covered or at its top level. The configuration is not consulted as a second opinion
      // then.
      if (row && row->IsInit()) {
        AddRowOffer(offers, upgrade, false, *row);
      } else if (upgrade == Upgrade::PlayerSpeed) {
        AddOffer(offers, upgrade, false, flow->PlayerMoveSpeedLevel(), PlayData::AbilityData::PlayerSpeedMaxLevel(),
                 PlayData::AbilityData::PlayerUpgradeSpeedPriceList());
      } else {
        AddOffer(offers, upgrade, false, flow->PlayerStackLevel(), PlayData::AbilityData::PlayerStackMaxLevel(),
                 PlayData::AbilityData::PlayerUpgradeStackPriceList());
      }
    }
  }
  const StaffManager* roster = ManagerTable::StaffManager();
  // The hire level is the number of Production staff, so nothing is offered until the roster
  // reports its initialisation finished. With two such staff, the hire offer takes the price at
  // index 2 and has nextLevel 3.
  if (staffOfficeOpen && roster && roster->IsInitEnd()) {
    for (Upgrade upgrade : {Upgrade::Hire, Upgrade::StaffSpeed, Upgrade::StaffCapacity}) {
      const HROfficUI* row = RowOf(app, upgrade);
      if (row && row->IsInit()) {
        AddRowOffer(offers, upgrade, true, *row);
      } else if (upgrade == Upgrade::Hire) {
        // Before the first opening only hiring shows: the other rows stay covered until a hire.
        AddOffer(offers, upgrade, true, roster->GetStaffCount(Const::StaffKey::Production),
                 PlayData::AbilityData::HireStaffMaxCount(), PlayData::AbilityData::HireStaffPriceList());
      }
    }
  }
  // Stable, so equal prices keep the order they were added in: player speed, player capacity,
  // hire, staff speed, staff capacity. The same state therefore gives the same list on every call.
  std::stable_sort(offers.begin(), offers.end(),
                   [](const UpgradeOffer& a, const UpgradeOffer& b) { return a.price < b.price; });
  return offers;
}

Engine::Button* BuyButton(Engine::Application& app, Upgrade upgrade) {
  const HROfficUI* row = RowOf(app, upgrade);
  if (!row || !row->IsInit()) return nullptr;
  Engine::Button* button = row->button.Get();
  // A built row keeps its button while the popup is closed, so the button counts only when it and
  // all its parents are active.
  return button && button->GetGameObject().ActiveInHierarchy() ? button : nullptr;
}

Engine::Button* CloseButton(Engine::Application& app, bool staffOffice) {
  Engine::Button* button = nullptr;
  if (staffOffice) {
    if (const auto* popup = app.FindObjectOfType<PopupUpgradeStaff>(true)) button = popup->closeBtn.Get();
  } else if (const auto* popup = app.FindObjectOfType<PopupUpgradePlayer>(true)) {
    button = popup->closeBtn.Get();
  }
  return button && button->GetGameObject().ActiveInHierarchy() ? button : nullptr;
}

}  // namespace Tavrin::Sim
