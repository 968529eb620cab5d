/*
 * Plays the game frame by frame as a small state machine: choose an errand, walk to its spot, then
 * stand there or use an office popup until it is finished, and choose again. Survey has to find
 * the store's places first; after that Act is called with a running clock and hands the frame to
 * the current phase. The phases share the errand, its start time phaseSince and one finger,
 * through which both walking and button taps reach the game. Walks without headway, queues that do
 * not move and office visits all have time limits, so that no errand holds the player for good.
 */
#include "game/sim/SimBot.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PopupGate.h"
#include "game/shell/ManagerTable.h"
#include "game/sim/ErrandChoice.h"
#include "game/sim/UpgradeOffers.h"
#include "game/ui/OfficeFootHold.h"
#include "game/ui/PopupController.h"

namespace Tavrin::Sim {

namespace {

constexpr float HeadwayMetres = 0.1f;   ///< Less than this closer counts as no headway. [m]
constexpr float HeadwaySeconds = 2.0f;  ///< No headway this long: plan the walk again. [s]
// Counted over a whole walk, as only choosing a new errand resets the count.
constexpr int32_t ReplansBeforeGivingUp = 3;
constexpr float OfficeSettleSeconds = 0.6f;  ///< The popup's opening tweens. [s]
constexpr float TapSeconds = 0.3f;           ///< Between taps in an office. [s]
constexpr float OfficeOpensWithin = 1.5f;    ///< Standing on its pad, the popup opens by then. [s]
// How long an office is left alone after a visit that tapped a buy button; the next value is for a
// visit that tapped none. [s]
constexpr float OfficeRestAfterBuying = 3.0f;
constexpr float OfficeRestEmptyHanded = 20.0f;
constexpr float ServeStallSeconds = 10.0f;   ///< Served this long and nobody paid: the queue is stuck. [s]
constexpr float StalledCounterRest = 30.0f;  ///< [s]

/// The middle of a button's rectangle in screen pixels (the screen canvas's units).
Engine::Vector2 ScreenCentre(const Engine::Button& button) {
  const auto* rect = button.GetGameObject().GetComponent<Engine::RectTransform>();
  if (!rect) return Engine::Vector2::Zero();
  const auto corners = rect->WorldCorners();
  // Averages two opposite corners: (100, 200) and (300, 260) give (200, 230).
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

std::string_view OfficePopup(bool staffOffice) {
  return staffOffice ? Const::Popup::UpgradeStaff : Const::Popup::UpgradePlayer;
}

bool IsOfficeOpen(const OfficeFootHold& office) {
  const PopupController* popups = ManagerTable::PopupController();
  return popups && popups->IsOpenedPopup(OfficePopup(office.type == OfficeType::StaffUpgrade));
}

const Engine::NavMesh& Mesh(Engine::Application& app) {
  return app.Scenes().ActiveScene().Service<Engine::NavigationWorld>().Mesh();
}

}  // namespace

// Drops the running errand as well, so the next choice is made from the places just found.
void SimBot::Survey(Engine::Application& app) {
  places = StorePlaces::Find(app);
  phase = Phase::Choosing;
  errand = Errand{};
}

Engine::Vector3 SimBot::PlayerPosition() const {
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  PlayerController* player = flow ? flow->PlayerController() : nullptr;
  return player ? player->GetTransform().Position() : Engine::Vector3::Zero();
}

void SimBot::Act(Engine::Application& app, float now) {
  // The time since the last frame belongs to the errand held during it, so it is booked before a
  // phase can replace the errand. A negative lastFrame means there was no frame yet.
  if (lastFrame >= 0.0f) secondsByKind[static_cast<size_t>(errand.kind)] += now - lastFrame;
  lastFrame = now;
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  // Choose and VisitOffice dereference the flow, and Choose the player too, without a check of
  // their own; they rely on this return.
  if (!flow || !flow->IsInitEnd() || !flow->PlayerController()) return;
  if (phase == Phase::Walking && errand.kind == ErrandKind::Upgrade && IsOfficeOpen(*errand.office)) {
    // The pad opened the popup as the player stepped onto its edge.
    finger.Lift(app);
    phase = Phase::InOffice;
    phaseSince = now;
  }
  // While an office popup is open outside a visit, no phase runs: the frame goes to closing it.
  if (phase != Phase::InOffice && CloseStrayOffice(app, now)) return;

  // Separate ifs, not an else chain, in this order: a walk that arrives can stand, finish and
  // choose the next errand within one frame. Choose comes last, so the new errand is first acted
  // on in the next frame.
  if (phase == Phase::Walking) Walk(app, now);
  if (phase == Phase::Standing) Stand(now);
  if (phase == Phase::InOffice) VisitOffice(app, now);
  if (phase == Phase::Choosing) Choose(app, now);
  idle = errand.kind == ErrandKind::Idle;
}

void SimBot::Choose(Engine::Application& app, float now) {
  PlayerController& player = *ManagerTable::InGameFlowManager()->PlayerController();
  // Empty hands end the machine's claim on the goods; otherwise the flag lasts from one Fetch
  // errand to the next.
  if (player.GetOnHandCount() <= 0) carryingForMachine = false;
  // Counters whose rest is over leave the list before it is copied into the context, so they can
  // be chosen again.
  std::erase_if(stalledCounters, [now](const auto& entry) { return entry.second <= now; });
  ChoiceContext context{app, places, policy, now >= playerOfficeReadyAt, now >= staffOfficeReadyAt, carryingForMachine};
  for (const auto& [counter, until] : stalledCounters) context.stalledCounters.push_back(counter);
  errand = ChooseErrand(context);
  if (errand.kind == ErrandKind::Fetch) carryingForMachine = errand.feedsMachine;
  // Records the pile as it is now, the baseline from which Stand tells whether the queue moves.
  if (errand.counter) {
    servedMoney = errand.counter->Money();
    servedSince = now;
  }
  phaseSince = now;
  officeShown = false;
  officePurchases = 0;

  const Engine::Vector3 position = PlayerPosition();
  // Already close enough: no route is planned and the errand goes straight to its standing or
  // office phase.
  if (FloorDistance(position, errand.spot) <= WalkRoute::SpotReach) {
    finger.Lift(app);
    phase = errand.kind == ErrandKind::Upgrade ? Phase::InOffice : Phase::Standing;
    return;
  }
  if (!route.Plan(Mesh(app), position, errand.spot)) {
    // No walk there (a part still opening): wait a moment where the player is.
    finger.Lift(app);
    ++abandonedWalks;
    // The errand is swapped for a default one at the player's own position, so Stand holds still
    // until that one's patience runs out and then a new choice is made.
    errand = Errand{};
    errand.spot = position;
    phase = Phase::Standing;
    return;
  }
  phase = Phase::Walking;
  bestRemaining = route.Remaining(position);
  headwaySince = now;
  replans = 0;
}

void SimBot::Walk(Engine::Application& app, float now) {
  const Engine::Vector3 position = PlayerPosition();
  if (route.Reached(position)) {
    finger.Lift(app);
    phase = errand.kind == ErrandKind::Upgrade ? Phase::InOffice : Phase::Standing;
    phaseSince = now;
    return;
  }
  const float remaining = route.Remaining(position);
  // Headway is measured against the best distance so far, so slow progress adds up: from a best of
  // 5.0 m, 4.95 does not count but 4.88 does. A blocking popup restarts the clock too, since the
  // player cannot walk then; the minimum keeps the best distance from growing meanwhile.
  if (remaining < bestRemaining - HeadwayMetres || IsBlockedByPopup()) {
    bestRemaining = std::min(bestRemaining, remaining);
    headwaySince = now;
  } else if (now - headwaySince > HeadwaySeconds) {
    // A player stuck from the start gets new plans after about 2, 4 and 6 seconds, and the errand
    // is dropped after about 8.
    if (++replans > ReplansBeforeGivingUp) {
      finger.Lift(app);
      ++abandonedWalks;
      Finish(now);
      return;
    }
    route.Plan(Mesh(app), position, errand.spot);
    // The new route may be longer than the old one; measured against the old best, walking it
    // would look like no headway.
    bestRemaining = route.Remaining(position);
    headwaySince = now;
  }
  finger.Steer(app, route.DirectionFrom(position));
}

// An errand ends when its own done check says so or when its patience is used up, whichever comes
// first. The check may be unset, in which case only patience ends it.
void SimBot::Stand(float now) {
  const bool done = errand.done && errand.done();
  if (done || now - phaseSince >= errand.patience) {
    Finish(now);
    return;
  }
  if (errand.kind != ErrandKind::Serve || !errand.counter) return;
  // A queue that does not move while served (its front customer cannot leave) is left alone
  // for a while: the player has other things to do.
  const int32_t pile = errand.counter->Money();
  // Any change of the pile counts as movement, whether it grows or shrinks.
  if (pile != servedMoney) {
    servedMoney = pile;
    servedSince = now;
  } else if (now - std::max(servedSince, phaseSince) > ServeStallSeconds) {
    // The stall is counted from the later of the last pile change and the arrival, so the walk
    // does not count. Chosen at 100 s and reached at 108 s, a counter with an unchanged pile is
    // given up just after 118 s and stays listed for 30 s more.
    stalledCounters.push_back({errand.counter, now + StalledCounterRest});
    Finish(now);
  }
}

// Works in single steps: each call taps one button at most, and the visit ends only once the popup
// is seen closed, not when the close button is tapped.
void SimBot::VisitOffice(Engine::Application& app, float now) {
  const OfficeFootHold& office = *errand.office;
  const bool staffOffice = office.type == OfficeType::StaffUpgrade;
  // officeShown tells the two cases apart: a popup that was open ends the visit at once, while one
  // not yet seen gets 1.5 s to appear. Either way this office gets a time before which Choose
  // reports it as not ready.
  if (!IsOfficeOpen(office)) {
    // Closed again after the visit, or it never opened (the player was already on the pad).
    if (officeShown || now - phaseSince > OfficeOpensWithin) {
      (staffOffice ? staffOfficeReadyAt : playerOfficeReadyAt) =
          now + (officePurchases > 0 ? OfficeRestAfterBuying : OfficeRestEmptyHanded);
      Finish(now);
    }
    return;
  }
  // The first frame with the popup open only sets the time of the first tap, so that button
  // positions are read after the opening tweens.
  if (!officeShown) {
    officeShown = true;
    nextTap = now + OfficeSettleSeconds;
    return;
  }
  if (now < nextTap) return;
  nextTap = now + TapSeconds;
  // Out of patience, the visit buys nothing more and taps close at each tap time until the popup
  // is gone.
  if (now - phaseSince > errand.patience) {
    if (Engine::Button* close = CloseButton(app, staffOffice)) finger.Tap(app, ScreenCentre(*close));
    return;
  }
  const InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  // Only the offers of the office being visited are asked for. They are read again before each
  // purchase, so money and prices are current when the policy decides.
  for (const UpgradeOffer& offer : CurrentOffers(app, !staffOffice, staffOffice)) {
    if (!WantsUpgrade(policy, offer.price, flow.Money(), NextPlaceLeft(places))) continue;
    if (Engine::Button* buy = BuyButton(app, offer.upgrade)) {
      finger.Tap(app, ScreenCentre(*buy));
      // Counts taps on buy buttons, which is what picks the shorter rest afterwards.
      ++officePurchases;
      return;
    }
  }
  // Reached when no offer is both wanted and has a button to tap.
  if (Engine::Button* close = CloseButton(app, staffOffice)) finger.Tap(app, ScreenCentre(*close));
}

// Returns true for as long as either office popup is open, also between taps, which keeps Act from
// walking or choosing behind it. nextTap is shared with VisitOffice, so taps stay spaced across
// both.
bool SimBot::CloseStrayOffice(Engine::Application& app, float now) {
  const PopupController* popups = ManagerTable::PopupController();
  if (!popups) return false;
  for (const bool staffOffice : {false, true}) {
    if (!popups->IsOpenedPopup(OfficePopup(staffOffice))) continue;
    if (now >= nextTap) {
      nextTap = now + TapSeconds;
      if (Engine::Button* close = CloseButton(app, staffOffice)) finger.Tap(app, ScreenCentre(*close));
    }
    return true;
  }
  return false;
}

// Leaves the old errand in place; Choose replaces it later in the same Act.
void SimBot::Finish(float now) {
  phase = Phase::Choosing;
  phaseSince = now;
}

}  // namespace Tavrin::Sim
