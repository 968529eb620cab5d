#pragma once
// The stage scene's index of game data and places: item and agent definitions, counters,
// shelves and display tables; answers the lookups of agents and floor objects, opens tables and
// their shelves, and saves all progress when the application is paused or quits.
// - The definitions come from the run's GameContent (loaded and checked once at start-up).
// - It takes the progress of its scene's stage at set-up (StageProgress); the scene's objects
//   write into that progress, never into "the current stage" of the moment.
// - A pause saves; a quit saves whenever the records differ from the last successful save.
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
  /// kind, only tables of that kind. Of tables as short of goods, the one with more customers at
  /// its spots wins, then the earlier one; nullptr when none qualifies.
  /// Allocates nothing (staff ask every few steps while idle).
  Table* GetMinWeightTable(const ProductionAI* asking = nullptr, ChocoType kind = ChocoType::MAX);
  Counter* GetCounterByType(CounterType counterType);
  /// The shelf a kind is fetched from: its own, else (small and machine kinds) its family's mini shelf.
  Shelf* GetShelfByTargetData(ChocoType chocoType);
  std::vector<Shelf*> GetTypeShelfList(VendorType type) const;
  int32_t TableCount() const { return static_cast<int32_t>(tables.size()); }
  void OpenTableByIndex(int32_t index);
  /// Opens with the record's stock the first table of the record's index that has no record
  /// yet, and its shelf; false when there is none.
  bool OpenTableBySaveData(StorageData& data);
  /// Opens the tables of a restored stage up to openedTableIndex: each saved stock entry goes
  /// to one table of its index, in list order; entries that match no such table are named in
  /// one error line and dropped, and display tables left without an entry open empty.
  void RestoreOpenedTables(int32_t openedTableIndex);
  void OpenShelf(ChocoType type, int32_t index);
  /// The progress of this scene's stage, taken at set-up; nullptr before it.
  GameProgressData* StageProgress() const { return gameProgressData; }

 private:
  Engine::Routine StartUp();
  void LoadDefinitions();
  /// Names and drops the saved counter entries that match no counter of the scene (an unknown
  /// kind, or a second entry of a kind), so they cannot stand in for a counter's own entry.
  void DropUnmatchedCounterRecords();
  bool SaveProgress();
  template <typename Matches>
  bool TryGetTableWhere(Matches&& matches, Table*& table);
  /// Whether staff can fetch table's goods now.
  bool GoodsToBeHad(const Table& table);

  bool isInitEnd = false;
  std::vector<Counter*> counterArray;
  std::vector<Table*> randomTableList;
  std::vector<ObjectData*> randomDataList;  ///< GetRandomData's candidates (scratch).
  std::vector<std::pair<ChocoType, ObjectData>> objectDatas;
  std::vector<std::pair<std::string, ScriptableAIData>> aiDatas;
  std::vector<std::pair<ChocoType, Shelf*>> shelfDic;  ///< First found per kind wins; insertion order.
  GameProgressData* gameProgressData = nullptr;
};

}  // namespace Tavrin
