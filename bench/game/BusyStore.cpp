/*
 * Plays the game without sound or rumble up to a store with its coin places bought, then keeps the
 * player going from pad to pad. The constructor sets the run up in a data folder of its own; Build
 * reaches the first stage, buys, hires, sets the customer pace, plans the route and warms up. From
 * then on each Step puts the player on the next pad when a stop is over and advances the app by
 * one frame. A failure is kept in error and makes Build return false.
 */
#include "bench/game/BusyStore.h"

#include <unistd.h>

#include <memory>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/haptics/Haptics.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/agents/StaffManager.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeTable.h"
#include "game/cafe/CafeTableFootHold.h"
#include "game/cafe/CafeTableTrashFootHold.h"
#include "game/cafe/HotChocoFootHold.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/TipBoxFootHold.h"
#include "game/floor/TrashBinFoothold.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceFootHold.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/RunSetup.h"

namespace Bench {

namespace {

// Turns seconds into frame counts, so it must agree with FrameSeconds, the length of each step.
constexpr int32_t kFramesPerSecond = 30;
constexpr int32_t kStageFrames = 20 * kFramesPerSecond;   ///< Start scene, splash and the stage's start.
constexpr int32_t kPayingFrames = 30 * kFramesPerSecond;  ///< The longest one purchase may take.
constexpr int32_t kSettleFrames = 2 * kFramesPerSecond;   ///< After a purchase: the opening and its camera trip.
const Engine::Vector3 kParkAt{0.0f, 0.0f, 4.5f};          ///< Off every pad, in the shop. [m]
constexpr float kRushSpawnSeconds = 1.5f;                 ///< Keeps the store at its cap.

template <typename T>
T* Named(Engine::Application& app, std::string_view name) {
  for (T* candidate : app.FindObjectsOfType<T>(true)) {
    if (candidate->GetGameObject().Name() == name) return candidate;
  }
  return nullptr;
}

// Looked up anew at each call, and null until the flow manager and its player exist.
Tavrin::PlayerController* Player() {
  Tavrin::InGameFlowManager* flow = Tavrin::ManagerTable::InGameFlowManager();
  return flow ? flow->PlayerController() : nullptr;
}

void MovePlayer(Engine::Vector3 position) {
  if (Tavrin::PlayerController* player = Player()) player->GetTransform().SetPosition(position);
}

}  // namespace

BusyStore::BusyStore(Engine::Application& app_, int32_t productionStaff_, Pace pace_)
    : app(app_), productionStaff(productionStaff_), pace(pace_) {
  // The process id keeps runs at the same time apart, and clearing the folder first means no old
  // save is picked up.
  dataFolder = std::filesystem::temp_directory_path() /
               ("tavrin-bench-busy-store-" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::remove_all(dataFolder);
  Tavrin::GameOptions options;
  options.dataDirectory = dataFolder;
  options.assetDirectory = std::filesystem::path(TAVRIN_SOURCE_ASSETS);
  const Tavrin::RunSetupResult setup =
      Tavrin::SetUpRun(app, options, std::make_unique<Engine::HeadlessAudioBackend>(app.GetClock()),
                       std::make_unique<Engine::SilentHaptics>());
  if (!setup.Ok()) {
    // A constructor cannot return the failure, so it is left here for Build to check first.
    error = setup.error;
    return;
  }
  Tavrin::StartGame(app);
}

BusyStore::~BusyStore() {
  // The overload with an error code reports a failed delete without throwing, which in a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
}

bool BusyStore::Fail(std::string why) {
  error = std::move(why);
  return false;
}

void BusyStore::StepFrames(int32_t frames) {
  for (int32_t i = 0; i < frames; ++i) app.Step(FrameSeconds);
}

bool BusyStore::ReachStage() {
  for (int32_t frame = 0; frame < kStageFrames; ++frame) {
    app.Step(FrameSeconds);
    const Tavrin::InGameFlowManager* flow = Tavrin::ManagerTable::InGameFlowManager();
    if (flow && flow->IsInitEnd() && Player()) return true;
  }
  return Fail("the first stage did not start");
}

// Needs ReachStage to have succeeded, as the flow manager is used unchecked. Each pass takes the
// unbought place whose order is the current one, adds its price to the money and keeps the player
// on its pad until it is bought. It ends when no such place is left.
bool BusyStore::BuyEveryCoinPlace() {
  Tavrin::InGameFlowManager& flow = *Tavrin::ManagerTable::InGameFlowManager();
  while (true) {
    Tavrin::CoinPlace* next = nullptr;
    for (Tavrin::CoinPlace* place : flow.CoinPlaces()) {
      if (place->Order() == flow.CoinPlaceOrder() && !place->IsBought()) next = place;
    }
    if (!next) return true;
    const auto* pad = next->GetGameObject().GetComponentInChildren<Tavrin::CoinPlaceFootHold>(true);
    if (!pad) return Fail(next->GetGameObject().Name() + " has no pad");
    flow.AddMoney(next->NeedMoneyCount());
    MovePlayer(pad->GetTransform().Position());
    int32_t frames = 0;
    while (!next->IsBought() && frames++ < kPayingFrames) app.Step(FrameSeconds);
    if (!next->IsBought()) return Fail(next->GetGameObject().Name() + " was not bought in time");
    // The player leaves the pad before the wait, so the opening plays out with nobody standing on
    // it.
    MovePlayer(kParkAt);
    StepFrames(kSettleFrames);
  }
}

bool BusyStore::SetPace() {
  Tavrin::CustomerSpawnManager* spawner = Tavrin::ManagerTable::CustomerSpawnManager();
  if (!spawner) return Fail("the stage has no customer spawner");
  if (pace == Pace::Stage) return true;
  // Equal default and minimum times and a decrease of zero are there to hold the gap at 1.5
  // seconds.
  spawner->defaultSpawnTime = kRushSpawnSeconds;
  spawner->minSeconds = kRushSpawnSeconds;
  spawner->decreaseRatio = 0.0f;
  return true;
}

bool BusyStore::HireStaff() {
  Tavrin::StaffManager* roster = Tavrin::ManagerTable::StaffManager();
  if (!roster) return Fail("the stage has no staff roster");
  // Staff already on the roster count towards the number, so a store that has enough hires nobody.
  while (roster->GetStaffCount(Tavrin::Const::StaffKey::Production) < productionStaff) {
    if (!roster->HireStaff(Tavrin::Const::StaffKey::Production, true)) return Fail("production staff cannot be hired");
  }
  return true;
}

void BusyStore::PlanRoute() {
  route.clear();
  // A pad that was not found is left out, which only makes the route shorter. Two seconds become
  // 60 frames.
  auto add = [this](Engine::Component* pad, float seconds) {
    if (pad) route.push_back({pad, static_cast<int32_t>(seconds * kFramesPerSecond)});
  };
  // Chocolates into the machine, its cups onto the cup table.
  add(Named<Tavrin::ShelfFootHold>(app, "ShelfDulcettPad"), 2.0f);
  add(app.FindObjectOfType<Tavrin::CafeTableFootHold>(), 4.0f);
  add(app.FindObjectOfType<Tavrin::HotChocoFootHold>(), 3.0f);
  add(Named<Tavrin::TableFootHold>(app, "HotChocoDisplayTablePad"), 3.0f);
  // The money of every counter, the cafe's tips and trash.
  for (Tavrin::Counter* counter : app.FindObjectsOfType<Tavrin::Counter>()) {
    add(counter->GetGameObject().GetComponentInChildren<Tavrin::MoneyFootHold>(), 3.0f);
  }
  if (Tavrin::CafeController* cafe = Tavrin::ManagerTable::CafeController()) {
    for (const auto& table : cafe->cafeTables) {
      if (!table) continue;
      add(table->GetGameObject().GetComponentInChildren<Tavrin::TipBoxFootHold>(), 2.0f);
      add(table->GetGameObject().GetComponentInChildren<Tavrin::CafeTableTrashFootHold>(), 2.0f);
      // The bin comes again after each table, so there is a stop for one table's trash before the
      // next table.
      add(app.FindObjectOfType<Tavrin::TrashBinFoothold>(), 2.0f);
    }
  }
  stop = 0;
  framesLeft = 0;
}

bool BusyStore::Build(float warmUpSeconds) {
  if (!error.empty()) return false;
  // The order matters: buying needs a started stage, and the pace is set last so that the
  // purchases run at the stage's own.
  if (!ReachStage() || !BuyEveryCoinPlace() || !HireStaff() || !SetPace()) return false;
  PlanRoute();
  if (route.empty()) return Fail("the store has none of the pads the player walks to");
  const auto frames = static_cast<int32_t>(warmUpSeconds * kFramesPerSecond);
  for (int32_t i = 0; i < frames; ++i) Step();
  return true;
}

void BusyStore::Step(const std::function<void()>& render) {
  // The frame that moves the player is followed by the stop's full count: with 60 frames the next
  // move comes 61 steps later. A pad that no longer exists still uses up its time, with the player
  // left in place.
  if (!route.empty() && framesLeft-- <= 0) {
    const Stop& next = route[stop];
    stop = (stop + 1) % route.size();
    framesLeft = next.frames;
    if (const Engine::Component* pad = next.pad.Get()) MovePlayer(pad->GetTransform().Position());
  }
  app.Step(FrameSeconds, render);
}

int32_t BusyStore::Customers() const {
  const Tavrin::CustomerSpawnManager* spawner = Tavrin::ManagerTable::CustomerSpawnManager();
  return spawner ? spawner->GetCustomerCount() : 0;
}

}  // namespace Bench
