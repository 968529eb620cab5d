/*
 * Finds out what happened in a frame by comparing the game's present state with the values kept
 * from the frame before, and books the differences in the timeline. Begin takes the starting
 * values, Observe then runs after each frame, and End closes the money curve. Observe first splits
 * the change in the player's balance into a gain and a loss, which the later steps use to explain
 * what moved. The per-place lists run parallel to the lists in places and share their indexes.
 */
#include "game/sim/SimRecorder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "game/agents/CheckoutBehaviors.h"
#include "game/agents/Cup.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/StaffManager.h"
#include "game/cafe/CafeTable.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/TipBox.h"
#include "game/floor/TipBoxFootHold.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/sim/UpgradeOffers.h"

namespace Tavrin::Sim {

namespace {

constexpr int32_t RefreshFrames = 30;  ///< Customers taken from the pool anew are found this often.

int32_t TipsIn(const CafeTableSpot& spot) { return spot.table->tipBox ? spot.table->tipBox->Money() : 0; }

/// The kind a customer carries to the counter: a box or cup is paid as the kind inside it.
ChocoType KindInHands(const CustomerAI& customer) {
  const InteractionObjectBase* top = customer.Peek();
  if (!top) return ChocoType::MAX;
  if (const auto* container = dynamic_cast<const Cup*>(top)) return container->GetKey();
  return top->Key();
}

// Either behavior counts, so a visit's queue time starts with whichever of the two is seen first.
bool IsQueueing(const CustomerAI& customer) {
  const std::string_view behavior = customer.CurBehaviorKey();
  return behavior == Engine::TypeName<MoveToCounter>() || behavior == Engine::TypeName<InteractionPayMent>();
}

}  // namespace

SimRecorder::Levels SimRecorder::ReadLevels() {
  Levels read;
  if (const InGameFlowManager* flow = ManagerTable::InGameFlowManager()) {
    read.playerSpeed = flow->PlayerMoveSpeedLevel();
    read.playerCapacity = flow->PlayerStackLevel();
  }
  if (const StaffManager* roster = ManagerTable::StaffManager()) {
    read.staffCount = roster->GetStaffCount(Const::StaffKey::Production);
    read.staffSpeed = roster->GetStaffMoveSpeedLevel(Const::StaffKey::Production);
    read.staffCapacity = roster->GetStaffCapacityLevel(Const::StaffKey::Production);
  }
  return read;
}

void SimRecorder::Begin(const StorePlaces& stagePlaces) {
  places = stagePlaces;
  timeline.coinPlaceCount = static_cast<int32_t>(places.coinPlaces.size());
  bought.clear();
  timeline.cafePlaceCount = 0;
  for (const CoinPlaceSpot& spot : places.coinPlaces) {
    // Places already bought at the start are marked here, so ObserveUnlocks does not report them
    // as unlocks.
    bought.push_back(spot.place->IsBought());
    if (Const::CoinPlaces::IsCafePlace(spot.place->Type())) ++timeline.cafePlaceCount;
  }
  pileMoney.clear();
  // Money already on the piles is the baseline; without it the first frame would book it as
  // takings.
  for (const CounterSpot& spot : places.counters) pileMoney.push_back(spot.counter->Money());
  paidToCounter.assign(places.counters.size(), 0);
  tipMoney.clear();
  for (const CafeTableSpot& spot : places.cafeTables) tipMoney.push_back(TipsIn(spot));
  levels = ReadLevels();
  money = ManagerTable::InGameFlowManager()->Money();
  nextSample = 0.0f;
  Sample(0.0f);
}

// all_of is true for an empty list, so the first check keeps a stage without coin places from
// counting as complete.
bool SimRecorder::IsStageComplete() const {
  return !places.coinPlaces.empty() && std::all_of(places.coinPlaces.begin(), places.coinPlaces.end(),
                                                   [](const CoinPlaceSpot& spot) { return spot.place->IsBought(); });
}

void SimRecorder::Observe(Engine::Application& app, float now, float frameSeconds, bool playerIdle) {
  const int32_t nowMoney = ManagerTable::InGameFlowManager()->Money();
  // From 120 to 150, earned grows by 30, the payments get a gain of 30 and the upgrades a loss of
  // 0. From 150 to 100 the gain is 0 and the loss 50.
  const int32_t change = nowMoney - money;
  money = nowMoney;
  if (change > 0) earned += change;

  ObserveUnlocks(now);
  // Must come before ObserveCustomers, which books the money found here as sales.
  ObservePayments(now, std::max(change, 0));
  ObserveCustomers(app, now);
  ObserveUpgrades(now, std::max(-change, 0));
  stuckWatch.Observe(app, now, timeline.stuck);

  if (playerIdle) {
    // The frame counts for the minute it began in: one of 0.02 s that ends at 60.01 s goes to
    // minute 0. The max keeps a start slightly below 0 from being cast to an unsigned index.
    const auto minute = static_cast<size_t>(std::max(0.0f, (now - frameSeconds) / 60.0f));
    if (timeline.idleSecondsByMinute.size() <= minute) timeline.idleSecondsByMinute.resize(minute + 1, 0.0f);
    timeline.idleSecondsByMinute[minute] += frameSeconds;
  }
  if (now >= nextSample) Sample(now);
}

void SimRecorder::ObserveUnlocks(float now) {
  for (size_t i = 0; i < places.coinPlaces.size(); ++i) {
    const CoinPlace& place = *places.coinPlaces[i].place;
    if (bought[i] || !place.IsBought()) continue;
    bought[i] = true;
    timeline.unlocks.push_back({place.Order(), std::string(Tavrin::ToString(place.Type())),
                                place.GetGameObject().Name(), place.NeedMoneyCount(), now,
                                Const::CoinPlaces::IsCafePlace(place.Type())});
  }
  if (timeline.completeTime < 0.0f && IsStageComplete()) timeline.completeTime = now;
}

void SimRecorder::ObservePayments(float now, int32_t playerGain) {
  for (size_t i = 0; i < places.counters.size(); ++i) {
    const CounterSpot& spot = places.counters[i];
    const int32_t pile = spot.counter->Money();
    // With the player on the pad, a pile that goes from 40 to 0 while the player gains 55 gives
    // -40 + 55 = 15, the customers' payment. Plain collecting gives -40 + 40 = 0 and is not
    // booked. The kept value is renewed before that check, so the next frame starts from the
    // present pile.
    int32_t received = pile - pileMoney[i];
    if (spot.moneyPad->Player()) received += playerGain;  // Taken off the pile in this frame.
    pileMoney[i] = pile;
    if (received <= 0) continue;
    takings += received;
    // Adds up over frames until a sale takes it, so the money may land before the customer counts
    // as paid.
    paidToCounter[i] += received;
  }
  for (size_t i = 0; i < places.cafeTables.size(); ++i) {
    const CafeTableSpot& spot = places.cafeTables[i];
    const int32_t tips = TipsIn(spot);
    int32_t received = tips - tipMoney[i];
    if (spot.tipPad->Player()) received += playerGain;
    tipMoney[i] = tips;
    if (received <= 0) continue;
    takings += received;
    timeline.tips.push_back({now, spot.table->MyIndex(), received});
  }
}

void SimRecorder::ObserveCustomers(Engine::Application& app, float now) {
  // The counter starts at 0, so the first call searches at once.
  if (--framesToRefresh <= 0) {
    framesToRefresh = RefreshFrames;
    for (CustomerAI* customer : app.FindObjectsOfType<CustomerAI>(true)) {
      const bool known = std::any_of(customers.begin(), customers.end(), [customer](const TrackedCustomer& entry) {
        return entry.customer.Get() == customer;
      });
      if (!known) customers.push_back({Engine::Ref<CustomerAI>(customer), false, -1});
    }
  }
  for (TrackedCustomer& entry : customers) {
    const CustomerAI* customer = entry.customer.Get();
    const bool active = customer && customer->GetGameObject().ActiveInHierarchy();
    // A visit is one active spell of a customer object, which may have several. Turning active
    // opens a record; turning inactive, or a reference that has become null, closes it. The record
    // is held by index because visits may move in memory as it grows.
    if (active && !entry.active) {
      entry.visit = static_cast<int32_t>(timeline.visits.size());
      CustomerVisit visit;
      visit.customer = entry.visit + 1;
      visit.arrived = now;
      timeline.visits.push_back(visit);
    } else if (!active && entry.active && entry.visit >= 0) {
      timeline.visits[static_cast<size_t>(entry.visit)].left = now;
      entry.visit = -1;
    }
    entry.active = active;
    if (!active || entry.visit < 0) continue;

    CustomerVisit& visit = timeline.visits[static_cast<size_t>(entry.visit)];
    if (visit.queued < 0.0f && IsQueueing(*customer)) {
      visit.queued = now;
      // Read here and kept, because the sale takes its item from the visit and not from the
      // customer's hands.
      visit.item = std::string(Tavrin::ToString(KindInHands(*customer)));
    }
    if (visit.paid < 0.0f && customer->IsAllPayment()) {
      visit.paid = now;
      SaleRecord sale;
      sale.time = now;
      sale.item = visit.item;
      sale.count = customer->WantProductionCount();
      // The counter of the goods' family got the money in this frame.
      for (size_t i = 0; i < places.counters.size(); ++i) {
        // The first counter with unbooked money gives its whole sum, and setting it to 0 keeps a
        // later sale from counting it again.
        if (paidToCounter[i] <= 0) continue;
        sale.counter = std::string(Tavrin::ToString(places.counters[i].counter->Type()));
        sale.amount = paidToCounter[i];
        paidToCounter[i] = 0;
        break;
      }
      timeline.sales.push_back(sale);
    }
  }
}

void SimRecorder::ObserveUpgrades(float now, int32_t playerLoss) {
  const Levels read = ReadLevels();
  struct Step {
    Upgrade upgrade;
    int32_t before;
    int32_t after;
  };
  // The order matters when several levels rise in one frame: the first bears the whole price. A
  // loss of 200 for a speed level and a hire is written as 200 and 0, so the prices still add up.
  const Step steps[] = {{Upgrade::PlayerSpeed, levels.playerSpeed, read.playerSpeed},
                        {Upgrade::PlayerCapacity, levels.playerCapacity, read.playerCapacity},
                        {Upgrade::Hire, levels.staffCount, read.staffCount},
                        {Upgrade::StaffSpeed, levels.staffSpeed, read.staffSpeed},
                        {Upgrade::StaffCapacity, levels.staffCapacity, read.staffCapacity}};
  bool upgraded = false;
  for (const Step& step : steps) {
    // A first hire brings the staff levels from "none" to 1 with it: no purchase of their own.
    if (step.after <= step.before || (step.before < 0 && step.upgrade != Upgrade::Hire)) continue;
    timeline.upgrades.push_back({now, std::string(ToString(step.upgrade)), step.after, upgraded ? 0 : playerLoss});
    upgraded = true;
  }
  levels = read;
  if (upgraded) {
    spentOnUpgrades += playerLoss;
  } else {
    spentOnPlaces += playerLoss;
  }
}

void SimRecorder::Sample(float now) {
  timeline.money.push_back({now, money, earned, takings, spentOnPlaces, spentOnUpgrades});
  // The next mark is the first multiple of 10 s after now: 23.4 gives 10 * (2 + 1) = 30. A late
  // sample therefore does not shift the ones after it.
  nextSample = SampleSeconds * (std::floor(now / SampleSeconds) + 1.0f);
}

void SimRecorder::End(float now) {
  timeline.endTime = now;
  // Takes the curve up to the end time, without a second row when the last frame was already
  // sampled.
  if (timeline.money.empty() || timeline.money.back().time < now) Sample(now);
}

}  // namespace Tavrin::Sim
