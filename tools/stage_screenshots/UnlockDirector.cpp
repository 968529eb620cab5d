/*
 * Update is a state machine, called once a frame: reach the stage, buy coin places one by one,
 * visit the stocking pads, then park. A call starts at most one step, and waitFrames holds back
 * the next; while paying is set, it is a time limit instead. Purchases come before PlanStocking,
 * which runs once, so the tables they open are in its plan. This code just moves the player and
 * hands over money; the paying and stocking go on elsewhere while the player stands on a pad.
 */
#include "tools/stage_screenshots/UnlockDirector.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceFootHold.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "tools/shot_support/ShotSupport.h"

namespace Tavrin::Screenshots {

namespace {

constexpr int32_t kSettleFrames = 40;    ///< After a purchase: the opening, the camera's trip.
constexpr int32_t kPayingFrames = 600;   ///< The longest a purchase may take before giving up.
constexpr int32_t kPadFrames = 60;       ///< On a shelf or table pad: the hands fill or empty.

/// The pad of the given type named "<owner>Pad", or nullptr.
template <typename Pad>
Pad* PadNamed(Engine::Application& app, const std::string& owner) {
  for (Pad* pad : app.FindObjectsOfType<Pad>()) {
    if (pad->GetGameObject().Name() == owner + "Pad") return pad;
  }
  return nullptr;
}

}  // namespace

CoinPlace* UnlockDirector::StepToNextCoinPlace() {
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  for (CoinPlace* place : flow.CoinPlaces()) {
    if (place->Order() != flow.CoinPlaceOrder() || place->IsBought() || place->IsHide()) continue;
    if (!place->GetGameObject().ActiveInHierarchy()) continue;
    const int32_t owed = place->NeedMoneyCount() - place->NowMoney();
    // Hands over just the shortfall: with 100 needed, 20 already paid and 50 in hand, 80 is owed
    // and 30 is added. A player with enough gets nothing.
    if (flow.Money() < owed) flow.AddMoney(owed - flow.Money());
    const auto* pad = place->GetGameObject().GetComponentInChildren<CoinPlaceFootHold>();
    if (!pad) return nullptr;
    flow.PlayerController()->GetTransform().SetPosition(pad->GetTransform().Position());
    return place;
  }
  return nullptr;
}

void UnlockDirector::PlanStocking() {
  Engine::Application& app = App();
  for (Table* table : app.FindObjectsOfType<Table>()) {
    if (!table->IsOpened()) continue;
    for (Shelf* shelf : app.FindObjectsOfType<Shelf>()) {
      if (shelf->TargetData() != table->TargetData()) continue;
      const ShelfFootHold* shelfPad = PadNamed<ShelfFootHold>(app, shelf->GetGameObject().Name());
      const TableFootHold* tablePad = PadNamed<TableFootHold>(app, table->GetGameObject().Name());
      if (!shelfPad || !tablePad) continue;
      // Pushed table first because Update takes stops from the back, so the player fills up at the
      // shelf before going to the table. The last pair found is visited first.
      stocking.push_back({tablePad->GetTransform().Position(), kPadFrames});
      stocking.push_back({shelfPad->GetTransform().Position(), kPadFrames});
    }
  }
}

void UnlockDirector::Update() {
  if (done || !ReachStage(App(), stage, travelling)) return;
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!flow || !flow->IsInitEnd() || !flow->PlayerController()) return;
  if (paying) {
    if (!paying->IsBought() && --waitFrames > 0) return;
    paying = nullptr;
    ++bought;
    flow->PlayerController()->GetTransform().SetPosition(parkAt);  // Off the pad while it opens.
    waitFrames = kSettleFrames;
    return;
  }
  if (waitFrames > 0) {
    --waitFrames;
    return;
  }
  // A null place falls through to the stocking in the same call, even if bought is still below
  // unlocks.
  if (bought < unlocks && (paying = StepToNextCoinPlace())) {
    waitFrames = kPayingFrames;
    return;
  }
  if (!stockingPlanned) {
    PlanStocking();
    stockingPlanned = true;
  }
  if (!stocking.empty()) {
    flow->PlayerController()->GetTransform().SetPosition(stocking.back().position);
    waitFrames = stocking.back().frames;
    stocking.pop_back();
    return;
  }
  flow->PlayerController()->GetTransform().SetPosition(parkAt);
  done = true;
}

}  // namespace Tavrin::Screenshots
