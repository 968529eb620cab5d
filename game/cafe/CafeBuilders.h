#pragma once
// One-call builder of a stage's hot-chocolate cafe for stage builders and tests: the cafe
// controller, the cafe counter, the hot-chocolate display table, the machine station (feeding
// pad, input storage, two machines, cup storage, pick-up pad), the cafe tables with their tip
// boxes and trash pads, and the trash bin. Built inside one construction batch.
// What the stage builder still does with the result (the cafe opens through coin places):
// - adds hotChocoTable.table and then machineTable to the scene data manager's display-table list
//   (InGameDataManager::tables), so that the CafeCounter coin place opens display table
//   hotChocoTableIndex and the CafeMachine coin place counts index machineTableIndex (the two
//   indices follow each other, in the order of their coin places);
// - gives the CafeMachine coin place the station as its machineParent, the CafeCounter coin place
//   counter type Cafe, and each CafeTableLevelUp coin place the position of its table.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/cafe/CafeStat.h"
#include "game/data/Enumerations.h"
#include "game/floor/CounterBuilders.h"
#include "game/floor/DisplayBuilders.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class CafeController;
class CafeTable;
class HotChocoTable;
class Table;
class TrashBinFoothold;

struct CafeTableLayout {
  Engine::Vector3 position;  ///< Centre of the table on the floor. [m]
  float yaw = 0.0f;          ///< Turn about the up axis; the seats are along the local x. [degrees]
};

struct CafeLayout {
  std::string area;                 ///< For the stage builder (the parent it passes); unused here.
  Engine::Vector3 counterPosition;  ///< The cafe counter's desk, as a counter's position. [m]
  float counterYaw = 0.0f;          ///< [degrees]
  int32_t counterQueuePoints = 4;   ///< Queue points of the cafe counter. [>= 1]
  /// Where paid cup customers wait for a seat; empty: a row of counterQueuePoints spots beside
  /// the queue, on the counter's left. [m, world]
  std::vector<Engine::Vector3> waitSpots;
  Engine::Vector3 hotChocoTablePosition;            ///< The display table customers take cups from. [m]
  int32_t hotChocoTableIndex = 0;                   ///< Its display-table index, opened by the CafeCounter coin place.
  int32_t machineTableIndex = -1;                   ///< The station's, counted by the CafeMachine place; -1: the next.
  Engine::Vector3 stationPosition;                  ///< Centre of the machine station's counter on the floor. [m]
  ChocoType machineChocolate = ChocoType::Dulcett;  ///< The kind fed into the machines.
  Engine::Vector3 shelfPoint;           ///< Where production staff stand to take cups (by the cup storage). [m]
  std::vector<CafeTableLayout> tables;  ///< In opening order; table i is opened by the i-th CafeTable place.
  Engine::Vector3 trashBinPosition;     ///< The trash bin's pad; the bin stands behind it. [m]
  CafeStat stat{{6.0f, 4.5f}, {2, 3}, {6, 10}};  ///< Cup period, tip notes and tip money per table level.
};

/// The parts of a built cafe, for wiring and tests.
struct BuiltCafe {
  CafeController& controller;
  BuiltCounter counter;         ///< Its counter is a CafeCounter of type Cafe.
  BuiltTable hotChocoTable;     ///< Display table of HotChocoCup at hotChocoTableIndex.
  Table& machineTable;          ///< The station's place in the table order: staff feed the machines here.
  Engine::GameObject& station;  ///< The CafeMachine coin place's machineParent; hidden until opened.
  HotChocoTable& hotChocoStation;
  std::vector<CafeTable*> tables;  ///< Hidden until opened.
  TrashBinFoothold& trashBin;
};

BuiltCafe BuildCafe(Engine::Scene& scene, const CafeLayout& layout, Engine::Transform* parent = nullptr);

}  // namespace Tavrin
