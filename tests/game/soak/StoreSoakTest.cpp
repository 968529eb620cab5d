// The shipped stage 1 running by itself for three quarters of an hour of game time, in fixed
// frames: every coin place bought, three production staff at raised levels, both cashiers, the
// cafe with both machine levels, and a scripted player doing only what a player must (serve the
// cafe counter, feed the machine, clean the cafe tables, collect). It fails when an agent stands
// in one state and place for more than kStandLimit without a reason, when the census of items and
// money does not balance, when a display table stays empty for more than kEmptyTableLimit while
// its goods are in stock, or when a customer waits more than kWaitLimit (to pay, or paid, for a
// seat). It prints a short summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/core/Application.h"
#include "game/agents/Casher.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/StaffManager.h"
#include "game/agents/VendorAI.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeMachine.h"
#include "game/cafe/CafeMachineStorage.h"
#include "game/cafe/CafeTable.h"
#include "game/cafe/HotChocoStorage.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/StoreCensus.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/soak/ScriptedPlayer.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/LogCapture.h"

namespace Tavrin::Testing {
namespace {

constexpr float kSoakSeconds = 45.0f * 60.0f;
constexpr float kStandLimit = 90.0f;        ///< [s]
constexpr float kEmptyTableLimit = 180.0f;  ///< [s]
constexpr float kWaitLimit = 180.0f;        ///< [s]
constexpr float kCensusEvery = 15.0f;       ///< [s]
constexpr int32_t kStaffLevels = 2;         ///< Speed and capacity upgrades of the production staff.
// Further failures are dropped, so a store that has come to a halt does not flood the output.
constexpr size_t kMaxReported = 12;

/// The whole store, bought and staffed, ready to run.
void BuildEverything(RunningGame& game) {
  // The ASSERT macros leave only this function, so the caller has to check HasFatalFailure before
  // it goes on.
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  // Buying starts only after the tutorial has finished setting up, or when there is none.
  ASSERT_TRUE(game.world.StepUntil(
      [] {
        const TutorialManager* tutorial = ManagerTable::TutorialManager();
        return !tutorial || tutorial->IsEndInit();
      },
      300));
  while (!flow.IsOpenedUI()) ASSERT_NE(game.BuyNext(), nullptr);
  StaffManager& staff = *ManagerTable::StaffManager();
  for (int32_t i = 0; i < Data::PlayData::AbilityData::HireStaffMaxCount(); ++i) {
    ASSERT_NE(staff.HireStaff(Const::StaffKey::Production, true), nullptr);
  }
  for (int32_t level = 0; level < kStaffLevels; ++level) {
    staff.LevelUpMoveSpeedStaff(Const::StaffKey::Production);
    staff.LevelUpCapacityStaff(Const::StaffKey::Production);
  }
  flow.PlayerLevelUpStack();
  flow.PlayerLevelUpStack();
}

/// Watches the running store frame by frame and keeps the figures of the summary.
class StoreWatch {
 public:
  explicit StoreWatch(RunningGame& runningGame) : game(runningGame), census(runningGame.world.App()) {}

  // Progress is tracked first, because HasReason reads the times it records: a payment made in
  // this frame must already count when the agents are judged. The frame time is stored before
  // WatchTables adds it up.
  void Observe(float now) {
    frame = game.world.FrameTime();
    TrackProgress(now);
    WatchAgents(now);
    WatchTables();
    WatchCustomers(now);
    if (now >= nextCensus) {
      // Counted from the check just made, so a long run gets about one census every 15 s, some 180
      // in 45 minutes.
      nextCensus = now + kCensusEvery;
      ++censusRuns;
      const StoreCensusReport report = census.Take();
      if (!report.Balances()) Fail(now, "the census does not balance:\n" + report.Describe());
    }
  }

  void PrintSummary(const ScriptedPlayer& player) const {
    const ScriptedPlayer::Times& spent = player.Spent();
    std::printf("store soak: %.0f min of game time; %d customers served, %d items sold (%d cups)\n",
                kSoakSeconds / 60.0f, served, itemsSold, cupsSold);
    std::printf("store soak: longest wait to pay %.0f s, for a seat %.0f s; longest stand in one place %.0f s (%s)\n",
                longestPayWait, longestSeatWait, longestStand, longestStandWhat.c_str());
    std::printf("store soak: longest empty table with goods in stock %.0f s; %d census checks\n", longestEmpty,
                censusRuns);
    std::printf(
        "store soak: the player served %.0f s, fed the machine %.0f s, cleaned %.0f s, collected %.0f s, "
        "walked %.0f s\n",
        spent.serving, spent.feeding, spent.cleaning, spent.collecting, spent.walking);
  }

  const std::vector<std::string>& Failures() const { return failures; }

 private:
  // What an agent was doing and where, and since when that has not changed.
  struct Stand {
    std::string signature;
    float since = 0.0f;
  };
  // One stay of a customer in the store. A negative paid means not paid yet; a negative spawned
  // marks a customer that has gone inactive, so that its next appearance starts a new visit. A
  // customer that needs no seat is set as seated on paying.
  struct Visit {
    float spawned = 0.0f;
    float paid = -1.0f;
    bool seated = false;
  };

  void Fail(float now, const std::string& what) {
    if (failures.size() < kMaxReported) failures.push_back(FormatTime(now) + ": " + what);
  }
  // Whole seconds, cut off and not rounded: 125.7 becomes 2m5s.
  static std::string FormatTime(float seconds) {
    const int32_t whole = static_cast<int32_t>(seconds);
    return std::to_string(whole / 60) + "m" + std::to_string(whole % 60) + "s";
  }

  /// When each counter last took a payment and each cafe table last counted down.
  void TrackProgress(float now) {
    // A counter starts at 0 here, so its first payment is a change. One that has never been paid
    // gets no entry in counterMoved and so cannot excuse a queue.
    for (const Counter* counter : game.world.App().FindObjectsOfType<Counter>()) {
      int64_t& paid = counterPaid[counter];
      if (counter->Pile().PaidIn() != paid) {
        paid = counter->Pile().PaidIn();
        counterMoved[counter] = now;
      }
    }
    for (const auto& entry : ManagerTable::CafeController()->cafeTables) {
      const auto* table = dynamic_cast<const CafeTable*>(entry.Get());
      if (!table) continue;
      float& last = tableTime[table];
      // Only a change of the timer counts as progress; a table whose timer stands still soon stops
      // being a reason to wait.
      if (table->Time() != last) {
        last = table->Time();
        tableMoved[table] = now;
      }
    }
  }

  // Positions are rounded to half units, so small shifts within a cell still count as standing: x
  // = 3.0 and x = 3.2 both give 6, while 3.3 gives 7. A new state or behaviour makes a new
  // signature even on the same spot.
  static std::string Signature(const HFSMBase& agent) {
    const Engine::Vector3 at = agent.GetTransform().Position();
    return agent.CurStateKey() + "/" + std::string(agent.CurBehaviorKey()) + " at " +
           std::to_string(static_cast<int32_t>(std::lround(at.x * 2.0f))) + "," +
           std::to_string(static_cast<int32_t>(std::lround(at.z * 2.0f)));
  }

  // False for a key that never moved, true up to and including kStandLimit since its last move.
  bool Recent(const std::unordered_map<const void*, float>& moved, const void* key, float now) const {
    const auto found = moved.find(key);
    return found != moved.end() && now - found->second <= kStandLimit;
  }

  // Whether a table could be refilled. For cups, chocolate in the machine's input counts as well
  // as finished cups, since the one is turned into the other; for other goods it is the shelf of
  // that kind. No shelf means no stock.
  static bool SourceHasStock(const Table& table) {
    if (table.TargetData() == ChocoType::HotChocoCup) {
      const CafeController* cafe = ManagerTable::CafeController();
      const Storage* cups = cafe ? cafe->ShelfStorage() : nullptr;
      const auto* input =
          ManagerTable::CafeController()->GetGameObject().GetComponentInChildren<CafeMachineStorage>(true);
      return (cups && cups->GetObjectCount() > 0) || (input && input->GetObjectCount() > 0);
    }
    const Shelf* shelf = ManagerTable::InGameDataManager()->GetShelfByTargetData(table.TargetData());
    return shelf && shelf->GetObjectCount() > 0;
  }

  /// Why an agent may stand still this long: a queue that moves, a table that counts down, a
  /// shelf the vendor has still to fill, nothing to do.
  bool HasReason(const HFSMBase& agent, float now) const {
    const std::string_view behaviour = agent.CurBehaviorKey();
    if (const auto* customer = dynamic_cast<const CustomerAI*>(&agent)) {
      if (behaviour.find("MoveToCounter") != std::string_view::npos ||
          behaviour.find("InteractionPayMent") != std::string_view::npos) {
        // The goods on top of the stack tell which counter the customer queues at. With empty
        // hands there is no counter, and so no reason to stand.
        const InteractionObjectBase* top = customer->Peek();
        const Counter* counter =
            top ? ManagerTable::InGameDataManager()->GetCounterByType(top->CounterType()) : nullptr;
        // The queue as a whole has to move: a payment by anybody at this counter within the limit
        // excuses everyone waiting there.
        return counter && Recent(counterMoved, counter, now);
      }
      if (behaviour.find("InteractionWaitCafeTimer") != std::string_view::npos) {
        return Recent(tableMoved, customer->CafeTable(), now);
      }
      return false;
    }
    if (const auto* staff = dynamic_cast<const ProductionAI*>(&agent)) {
      const Table* table = staff->TargetTable();
      if (behaviour.empty()) return true;  // Choosing again and again: no table needs it now.
      // A production worker with a table to fill may stand only while interacting and while the
      // source is out of stock; with goods to carry it should be moving.
      return table && !SourceHasStock(*table) && behaviour.find("Interaction") != std::string_view::npos;
    }
    if (const auto* vendor = dynamic_cast<const VendorAI*>(&agent)) {
      // NotFill needs somewhere to put the shelf it finds; only its answer matters here. A vendor
      // with a shelf still to fill has no excuse.
      Shelf* unfilled = nullptr;
      return !vendor->NotFill(unfilled);
    }
    return true;  // Cashiers stand at their counters for good.
  }

  void WatchAgents(float now) {
    for (const HFSMBase* agent : game.world.App().FindObjectsOfType<HFSMBase>()) {
      Stand& stand = stands[agent];
      const std::string signature = Signature(*agent);
      // An agent seen for the first time has an empty signature, so it lands here too and its
      // clock starts now.
      if (signature != stand.signature) {
        stand = {signature, now};
        continue;
      }
      const float stood = now - stand.since;
      // Cashiers stand at their counters for good: no figure of theirs says anything.
      if (stood > longestStand && !dynamic_cast<const Casher*>(agent)) {
        longestStand = stood;
        longestStandWhat = agent->GetGameObject().Name() + " as " + signature;
      }
      // A reason does not restart the clock. An agent that loses its excuse after a long wait is
      // reported in that same frame.
      if (stood <= kStandLimit || HasReason(*agent, now)) continue;
      Fail(now, agent->GetGameObject().Name() + " stands " + std::to_string(static_cast<int32_t>(stood)) + " s as " +
                    signature);
      stand.since = now;  // Reported once per stretch.
    }
  }

  void WatchTables() {
    for (const auto& entry : ManagerTable::InGameDataManager()->tables) {
      const Table* table = entry.Get();
      // Tables not yet opened, or without a destination, are not expected to hold goods.
      if (!table || !table->IsOpened() || !table->GetDestinationData()) continue;
      float& empty = emptyFor[table];
      // The time must be unbroken: a single frame with goods on the table, or with nothing in
      // stock, sets it back to zero.
      empty = table->Stoage().GetObjectCount() == 0 && SourceHasStock(*table) ? empty + frame : 0.0f;
      longestEmpty = std::max(longestEmpty, empty);
      if (empty > kEmptyTableLimit) {
        Fail(-1.0f, table->GetGameObject().Name() + " has been empty for " +
                        std::to_string(static_cast<int32_t>(empty)) + " s with its goods in stock");
        // Starts over, so a table that stays empty is reported again only after another full
        // limit.
        empty = 0.0f;
      }
    }
  }

  void WatchCustomers(float now) {
    // Customers that have left are marked before the others are looked at, so an object used again
    // for a new customer does not inherit the old waiting time. The stored pointers are
    // dereferenced in each frame and so must stay valid for the whole run.
    for (auto& [customer, visit] : visits) {
      if (!customer->GetGameObject().ActiveSelf()) visit.spawned = -1.0f;
    }
    for (const CustomerAI* customer : game.world.App().FindObjectsOfType<CustomerAI>()) {
      Visit& visit = visits[customer];
      // A new map entry has spawned at 0 and one that was inactive has -1; both start a visit at
      // the present time.
      if (visit.spawned < 0.0f || (visit.spawned == 0.0f && now > 0.0f && visit.paid < 0.0f && !visit.seated)) {
        visit = {now, -1.0f, false};
      }
      if (visit.paid < 0.0f) {
        // The change from unpaid to paid is seen once per visit, so each customer and its items
        // are counted once.
        if (customer->IsAllPayment()) {
          visit.paid = now;
          ++served;
          const InteractionObjectBase* top = customer->Peek();
          // Only customers with cups go on to a cafe seat. For the rest the visit is over as far
          // as waiting goes.
          const bool cups = top && top->Key() == ChocoType::HotChocoCup;
          itemsSold += customer->WantProductionCount();
          if (cups) cupsSold += customer->WantProductionCount();
          visit.seated = !cups;
        } else {
          longestPayWait = std::max(longestPayWait, now - visit.spawned);
          if (now - visit.spawned > kWaitLimit) {
            Fail(now, customer->GetGameObject().Name() + " has waited " +
                          std::to_string(static_cast<int32_t>(now - visit.spawned)) + " s to pay, as " +
                          Signature(*customer));
            // Restarts the wait, so one customer is reported at most once per kWaitLimit and
            // longestPayWait begins again from here.
            visit.spawned = now;
          }
        }
        continue;
      }
      if (visit.seated) continue;
      // Being given a table ends the wait, even if the customer has yet to walk there.
      if (customer->CafeTable()) {
        visit.seated = true;
        continue;
      }
      longestSeatWait = std::max(longestSeatWait, now - visit.paid);
      if (now - visit.paid > kWaitLimit) {
        Fail(now, customer->GetGameObject().Name() + " has waited " +
                      std::to_string(static_cast<int32_t>(now - visit.paid)) + " s for a cafe seat");
        visit.paid = now;
      }
    }
  }

  RunningGame& game;
  StoreCensus census;
  float frame = 0.02f;
  // The first census comes after one interval, not in the first frame.
  float nextCensus = kCensusEvery;
  std::unordered_map<const HFSMBase*, Stand> stands;
  std::unordered_map<const CustomerAI*, Visit> visits;
  std::unordered_map<const Table*, float> emptyFor;
  // The last value seen, kept apart from the time it changed in counterMoved; the two maps for the
  // cafe tables work the same way.
  std::unordered_map<const void*, int64_t> counterPaid;
  std::unordered_map<const void*, float> counterMoved;
  std::unordered_map<const void*, float> tableTime;
  std::unordered_map<const void*, float> tableMoved;
  std::vector<std::string> failures;
  int32_t served = 0, itemsSold = 0, cupsSold = 0, censusRuns = 0;
  float longestPayWait = 0.0f, longestSeatWait = 0.0f, longestStand = 0.0f, longestEmpty = 0.0f;
  std::string longestStandWhat = "none";
};

// The parameter is the random seed.
class StoreSoak : public ::testing::TestWithParam<uint64_t> {
 protected:
  Engine::Testing::AssetFolder folder;
  Engine::Testing::LogCapture log;
};

TEST_P(StoreSoak, RunsByItselfForThreeQuartersOfAnHour) {
  RunningGame game(folder.Outside() / "data");
  // Set before the stage is reached, so that what is drawn from there on follows from the seed.
  game.world.App().GetRandom().SetSeed(GetParam());
  ASSERT_TRUE(game.ReachStage());
  BuildEverything(game);
  if (HasFatalFailure()) return;

  ScriptedPlayer player(game);
  StoreWatch watch(game);
  const float frame = game.world.FrameTime();
  const int32_t frames = static_cast<int32_t>(kSoakSeconds / frame);
  for (int32_t step = 0; step < frames; ++step) {
    // The player acts first, then the world reacts, and the watch sees the result of the whole
    // frame.
    player.Update();
    game.world.Step();
    // Worked out from the step number, as adding up 135000 frames of 0.02 s would let rounding
    // errors grow.
    watch.Observe(static_cast<float>(step + 1) * frame);
  }
  watch.PrintSummary(player);
  // Failures are gathered during the run and raised here, so the summary is printed even when the
  // store got stuck.
  for (const std::string& failure : watch.Failures()) ADD_FAILURE() << failure;
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoreSoak, ::testing::Values(uint64_t{1}, uint64_t{7}));

}  // namespace
}  // namespace Tavrin::Testing
