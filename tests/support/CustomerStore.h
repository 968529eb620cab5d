#pragma once
// A small store built in code for the customer tests: a floor with a navigation mesh, display
// tables in a row (each with its own customer spots), one Dulcett counter with four queue points,
// the exit, the customer spawner and a player standing aside. The run's services a stage needs are
// installed on the world's application (a memory preference store, the item and agent
// definitions, the item art).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "game/data/Enumerations.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace Tavrin {
class Counter;
class CounterFootHold;
class CustomerAI;
class CustomerSpawnManager;
class Exit;
class GlobalDataManager;
class InGameDataManager;
class InGameFlowManager;
class MoneyFootHold;
class ObjectPool;
class PlayerController;
class Table;
}  // namespace Tavrin

namespace Tavrin::Testing {

struct TableSetup {
  ChocoType kind = ChocoType::Dulcett;
  int32_t spots = 2;  ///< Customer spots. [>= 0]
};

/// The spawner's tuning, applied before it first runs.
struct SpawnerTuning {
  float defaultSpawnTime = 7.0f;  ///< [s]
  float decreaseRatio = 0.2f;     ///< [s]
  float minSeconds = 3.0f;        ///< [s]
  int32_t maxCustomerCountPerTable = 3;
};

class CustomerStore : public ::testing::Test {
 protected:
  static constexpr int32_t DulcettPrice = 10;
  static constexpr int32_t DulcettNotes = 2;
  static constexpr int32_t MiniPrice = 3;
  static constexpr int32_t MiniNotes = 1;
  static constexpr int32_t GlimmsPrice = 12;
  static constexpr int32_t GlimmsNotes = 3;
  static constexpr int32_t CupPrice = 7;
  static constexpr int32_t CupNotes = 2;
  static constexpr int32_t BoxPlaces = 4;
  static constexpr float CustomerSpeed = 4.0f;  ///< [m/s]

  CustomerStore();
  ~CustomerStore() override;

  /// Builds the store with these tables (the first openedTables of them opened at start; all when
  /// negative) and steps until the flow manager has restored and the counter has popped in. The
  /// spawner's first check comes in the first frame the store is ready.
  void BuildStore(const std::vector<TableSetup>& tableSetups = {{}}, const SpawnerTuning& tuning = {},
                  int32_t openedTables = -1);
  /// count new items of the table's kind on the table.
  void Stock(Table& table, int32_t count);
  /// The player steps onto the counter pad (or off it, far away).
  void StaffCounter(bool staffed);
  /// Active customers, oldest object first.
  std::vector<CustomerAI*> Customers();
  /// Steps until a customer is active; nullptr when none comes within maxFrames.
  CustomerAI* WaitForCustomer(int maxFrames = 600);
  /// The customer's Point, as a queue index of the counter; -1 when it holds none there.
  int32_t QueueIndexOf(const CustomerAI& customer) const;

  /// More of the store, built in BuildStore's construction batch (before the navigation mesh
  /// is used).
  virtual void AddToStore(Engine::Scene& scene) { (void)scene; }

  Engine::Testing::LogCapture log;
  Engine::Testing::TestWorld world;
  GlobalDataManager* global = nullptr;
  InGameDataManager* data = nullptr;
  InGameFlowManager* flow = nullptr;
  ObjectPool* pool = nullptr;
  PlayerController* player = nullptr;
  CustomerSpawnManager* spawner = nullptr;
  CounterType counterType = CounterType::Dulcett;  ///< The store counter's kind (cups pay at a Cafe one).
  Counter* counter = nullptr;
  CounterFootHold* counterPad = nullptr;
  MoneyFootHold* moneyPad = nullptr;
  Exit* exit = nullptr;
  std::vector<Table*> tables;
};

}  // namespace Tavrin::Testing
