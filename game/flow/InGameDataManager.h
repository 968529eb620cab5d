#pragma once
// The stage scene's index of game data and places: item and agent definitions, counters,
// shelves and display tables; answers the lookups of agents and floor objects, opens tables and
// their shelves, and saves all progress when the application is paused or quits.
// The definitions come from the run's GameContent (loaded and checked once at start-up).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/data/Enumerations.h"
#include "game/data/ObjectData.h"

namespace Tavrin {

class Counter;
class GameProgressData;
class ProductionAI;
class Shelf;
class StorageData;
class Table;

class InGameDataManager : public Engine::Component {
 public:
  // Authored.
  bool isSavingMode = true;
  Engine::Ref<Engine::Transform> exitPoint;
  std::vector<Engine::Ref<Table>> tables;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  bool IsInitEnd() const { return isInitEnd; }
  bool IsSavingMoe() const { return isSavingMode; }
  Engine::Transform* ExitPoint() const { return exitPoint.Get(); }

  bool TryGetObjectData(ChocoType key, ObjectData*& data);
  bool TryGetScriptableAIData(std::string_view key, ScriptableAIData*& data);
  /// A random usable opened table of that item kind.
  bool TryGetTable(ChocoType targetType, Table*& table);
  /// A random usable opened table with that index.
  bool TryGetTable(int32_t index, Table*& table);
  /// The definition of the item of a random usable opened table, or nullptr.
  ObjectData* GetRandomData();
  /// The opened table that needs goods most, for the production agent asking (nullptr: anyone):
  /// the lowest share of its places filled, counting what other staff are bringing it. Passed
  /// over: tables with no room left for more, and, unless the agent already carries its goods,
  /// tables whose goods are not to be had now (an empty shelf; no cups ready or coming). With
  /// kind, only tables of that kind. Ties keep the earlier table; nullptr when none qualifies.
  /// Allocates nothing (staff ask every few steps while idle).
  Table* GetMinWeightTable(const ProductionAI* asking = nullptr, ChocoType kind = ChocoType::MAX);
  Counter* GetCounterByType(CounterType counterType);
  Shelf* GetShelfByTargetData(ChocoType chocoType);
  std::vector<Shelf*> GetTypeShelfList(VendorType type) const;
  int32_t TableCount() const { return static_cast<int32_t>(tables.size()); }
  void OpenTableByIndex(int32_t index);
  void OpenTableBySaveData(StorageData& data);
  void OpenShelf(ChocoType type, int32_t index);

 private:
  Engine::Routine StartUp();
  void LoadDefinitions();
  void SaveProgress();
  template <typename Matches>
  bool TryGetTableWhere(Matches&& matches, Table*& table);
  /// Whether staff can fetch table's goods now.
  bool GoodsToBeHad(const Table& table);

  bool isSaved = false;
  bool isInitEnd = false;
  std::vector<Counter*> counterArray;
  std::vector<Table*> randomTableList;
  std::vector<std::pair<ChocoType, ObjectData>> objectDatas;
  std::vector<std::pair<std::string, ScriptableAIData>> aiDatas;
  std::vector<std::pair<ChocoType, Shelf*>> shelfDic;  ///< First found per kind wins; insertion order.
  GameProgressData* gameProgressData = nullptr;
};

}  // namespace Tavrin
