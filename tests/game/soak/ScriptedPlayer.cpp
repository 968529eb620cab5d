/*
 * Plays the player's part in a built store by setting it down on one pad after another, where the
 * game's own pads do the work as the world steps. Update either counts down a walk, lets the
 * current chore go on, or asks NextTask for a new one and passes it to Begin. NextTask keeps no
 * plan: it reads the state of the store afresh and takes the first chore that applies, so the
 * order of its checks is the order of priority. Time is booked by kind of chore along the way.
 */
#include "tests/game/soak/ScriptedPlayer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeMachineStorage.h"
#include "game/cafe/CafeTable.h"
#include "game/cafe/CafeTableFootHold.h"
#include "game/cafe/CafeTableTrashFootHold.h"
#include "game/cafe/HotChocoStorage.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/Shelf.h"
#include "game/floor/TipBox.h"
#include "game/floor/TipBoxFootHold.h"
#include "game/floor/TrashBinFoothold.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin::Testing {

namespace {

constexpr int32_t kFeedBelow = 4;       ///< Chocolates in the machine's input below which the player fetches more.
constexpr float kCollectEvery = 60.0f;  ///< [s]
constexpr float kServeStint = 4.0f;     ///< Time at the cafe counter before looking round again. [s]
// Has to lie clear of every pad, or a pad would go on working during a walk.
const Engine::Vector3 kOffTheFloor{30.0f, 0.0f, -10.0f};  ///< Where the player is while walking.

template <typename Pad>
const Pad* PadUnder(const Engine::Component& owner) {
  return owner.GetGameObject().GetComponentInChildren<Pad>(true);
}

}  // namespace

// The starting position counts as the last pad, so the first walk is measured from there.
ScriptedPlayer::ScriptedPlayer(RunningGame& runningGame) : game(runningGame) {
  lastPad = game.Player().GetTransform().Position();
}

// Fetching and feeding share one figure, as do cleaning and throwing away. The reference lets
// Update add to it directly.
float& ScriptedPlayer::TimeOf(Chore chore) {
  switch (chore) {
    case Chore::Serve:
      return spent.serving;
    case Chore::FetchChocolate:
    case Chore::Feed:
      return spent.feeding;
    case Chore::Clean:
    case Chore::Throw:
      return spent.cleaning;
    default:
      return spent.collecting;
  }
}

ScriptedPlayer::Task ScriptedPlayer::NextTask() {
  Engine::Application& app = game.world.App();
  PlayerController& player = game.Player();
  // Full hands come first. Trash is asked about before the cart, because a cart holding trash is
  // not empty either and would otherwise be taken to the machine.
  if (player.OnHandTrash()) {
    return {Chore::Throw, app.FindObjectOfType<TrashBinFoothold>(), [&player] { return player.CartIsEmpty(); }, 10.0f};
  }
  const auto* feedPad = app.FindObjectOfType<CafeTableFootHold>();
  if (!player.CartIsEmpty()) return {Chore::Feed, feedPad, [&player] { return player.CartIsEmpty(); }, 15.0f};

  CafeController& cafe = *ManagerTable::CafeController();
  for (const auto& entry : cafe.cafeTables) {
    auto* table = dynamic_cast<CafeTable*>(entry.Get());
    if (!table || !table->GetGameObject().ActiveInHierarchy() || !table->IsDirty()) continue;
    return {Chore::Clean, PadUnder<CafeTableTrashFootHold>(*table), [table] { return !table->IsDirty(); }, 10.0f};
  }

  const auto* input = app.FindObjectOfType<CafeMachineStorage>();
  const auto* cups = app.FindObjectOfType<HotChocoStorage>();
  // Fetching ends with goods in the cart, which makes the next call choose Feed. With the cups
  // full the machine needs no more input.
  if (input && cups && input->GetObjectCount() < kFeedBelow && !cups->IsFull()) {
    const Shelf& shelf = game.Find<Shelf>("ShelfDulcett");
    return {Chore::FetchChocolate, &game.Find<ShelfFootHold>("ShelfDulcettPad"),
            [&player, &shelf] { return player.IsFull() || shelf.GetObjectCount() <= 0; }, 8.0f};
  }

  // The clock is reset only once no counter or tip box holds money. Until then each call returns
  // the next one to empty, so a round goes on over several tasks.
  if (sinceCollect >= kCollectEvery) {
    for (const Counter* counter : app.FindObjectsOfType<Counter>()) {
      if (counter->Count() <= 0) continue;
      return {Chore::Collect, PadUnder<MoneyFootHold>(*counter), [counter] { return counter->Count() <= 0; }, 6.0f};
    }
    for (const TipBoxFootHold* pad : app.FindObjectsOfType<TipBoxFootHold>()) {
      const TipBox* box = pad->tipBox.Get();
      if (!box || box->Count() <= 0) continue;
      return {Chore::Collect, pad, [box] { return box->Count() <= 0; }, 6.0f};
    }
    sinceCollect = 0.0f;
  }
  const Counter* cafeCounter = ManagerTable::InGameDataManager()->GetCounterByType(CounterType::Cafe);
  // Never done by itself: the stint ends by time, and if serving is chosen again the pad is the
  // same and no walk is added.
  return {Chore::Serve, PadUnder<CounterFootHold>(*cafeCounter), [] { return false; }, kServeStint};
}

void ScriptedPlayer::Begin(Task next) {
  const Engine::Vector3 to = next.pad ? next.pad->GetTransform().Position() : lastPad;
  // Has to be compared before the new task replaces the old one. The same pad means no walk.
  if (next.pad != task.pad) {
    // The walk there: off every pad for as long as it takes at the player's speed.
    const float metresPerSecond = game.Player().Stat().Speed() * game.world.App().GetClock().FixedDeltaTime();
    // 10 m at 2.5 m/s takes 4 s. The lower bound of 0.5 m/s keeps a speed of zero from dividing by
    // zero.
    walkLeft = (to - lastPad).Magnitude() / std::max(metresPerSecond, 0.5f);
    game.Player().GetTransform().SetPosition(kOffTheFloor);
  }
  task = std::move(next);
  onPad = 0.0f;
}

void ScriptedPlayer::Update() {
  const float frame = game.world.FrameTime();
  sinceCollect += frame;
  // The frame that ends the walk only sets the player on the pad; time on the pad counts from the
  // next frame.
  if (walkLeft > 0.0f) {
    walkLeft -= frame;
    spent.walking += frame;
    if (walkLeft <= 0.0f && task.pad) {
      lastPad = task.pad->GetTransform().Position();
      game.Player().GetTransform().SetPosition(lastPad);
    }
    return;
  }
  // The first task is None and has an empty done function, which would throw if called.
  if (task.chore != Chore::None) {
    onPad += frame;
    TimeOf(task.chore) += frame;
    // A chore ends when its goal is reached or its longest stay is over, so a pad that does
    // nothing cannot hold the player for good.
    if (!task.done() && onPad < task.seconds) return;
  }
  Task next = NextTask();
  Begin(std::move(next));
}

}  // namespace Tavrin::Testing
