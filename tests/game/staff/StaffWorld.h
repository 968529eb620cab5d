#pragma once
// A small store for the staff tests: the run-wide data manager (progress in a memory store), the
// stage managers, a walkable floor, display tables and stock shelves placed by the test, the
// staff roster with the real staff templates, and the item art. Agents walk on a real navigation
// mesh and their bodies meet real trigger volumes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/agents/CafeCupSource.h"
#include "game/agents/StaffBuilders.h"
#include "game/data/ConfigDataObject.h"
#include "game/data/Enumerations.h"
#include "game/floor/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace Tavrin {
class EffectManager;
class GlobalDataManager;
class HFSMBase;
class InGameDataManager;
class InGameFlowManager;
class InteractionObjectBase;
class ObjectPool;
class ProductionAI;
class Shelf;
class StaffData;
class StaffManager;
class Table;
class VendorAI;
}  // namespace Tavrin

namespace Tavrin::Testing {

/// The cafe's side of cup tables: a cup storage, the spot staff fetch cups from, and whether more
/// cups are on their way.
class CupCounter : public Engine::Component, public CafeCupSource {
 public:
  Engine::Ref<Engine::Transform> point;
  Engine::Ref<Storage> cups;
  bool brewing = false;
  Engine::Transform* ShelfPoint() const override { return point.Get(); }
  Storage* ShelfStorage() const override { return cups.Get(); }
  bool CupsComing() const override { return brewing; }
};

class StaffWorld : public ::testing::Test {
 protected:
  static constexpr int32_t BundleCount = 4;  ///< Items of a small-chocolate bundle.
  /// The production definition: 3 m/s + 0.5 per level, 2 in hand + 1 per level.
  static constexpr float ProductionSpeed = 3.0f;
  static constexpr float ProductionSpeedStep = 0.5f;
  static constexpr int32_t ProductionHand = 2;

  StaffWorld();
  ~StaffWorld() override;

  /// Builds the managers, the floor and the roster (with rosterLayout), then whatever layout adds
  /// (tables and shelves, in the same construction batch, like a stage scene), and steps until
  /// the roster has placed its staff.
  void BuildStage(const std::function<void()>& layout = {}, int32_t startTableCount = 1);
  /// Throws the stage away (its objects, not the store); the next BuildStage starts again from
  /// what was saved.
  void TearDownStage();
  /// Saves like a pause does.
  void Save();

  /// A display table of kind with places for its goods and one customer spot in front (-z),
  /// numbered in the order added. Call inside BuildStage's layout.
  Table& AddTable(ChocoType kind, Engine::Vector3 position, int32_t places = 6);
  /// A full stock shelf of kind with its staff spot in front (-z); hidden until its table opens.
  Shelf& AddShelf(ChocoType kind, Engine::Vector3 position, int32_t places = 12);
  /// A cafe counter with an empty cup storage of places (call inside BuildStage's layout).
  CupCounter& AddCupCounter(Engine::Vector3 position, int32_t places = 4);
  /// Puts count new items of the storage's kind on it, as if they had been delivered.
  void Stock(Storage& storage, int32_t count);

  /// Steps until condition holds or seconds of game time pass; returns whether it held.
  bool StepUntil(const std::function<bool()>& condition, float seconds = 30.0f);
  /// Hires a production agent as the staff office does.
  ProductionAI& HireProduction();
  VendorAI* Vendor(size_t index = 0) const;
  StaffData& Record() const;
  /// Items of kind held idle by the pool.
  size_t IdleItems(ChocoType kind) const;

  Engine::Testing::LogCapture log;
  Engine::Testing::TestWorld world;
  Data::ConfigDataObject* config = nullptr;
  Engine::MemoryPrefsStore* prefs = nullptr;
  StaffManagerLayout rosterLayout;
  GlobalDataManager* global = nullptr;
  InGameDataManager* data = nullptr;
  InGameFlowManager* flow = nullptr;
  ObjectPool* pool = nullptr;
  EffectManager* effects = nullptr;
  StaffManager* roster = nullptr;
  std::vector<Table*> tables;
  std::vector<Shelf*> shelves;
};

}  // namespace Tavrin::Testing
