#pragma once
// One-call builders of the goods' road for stage builders and tests: a display table (visible
// table, storage of 12 places, customer spots, opening effect, table pad) and a stock shelf
// (shelving, storage filled at start, refill spot, shelf pad).
#include <string>

#include "engine/math/Vector.h"
#include "game/data/Enumerations.h"

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class Shelf;
class ShelfFootHold;
class Table;
class TableFootHold;

struct TableLayout {
  std::string name = "Table";
  ChocoType targetData = ChocoType::Dulcett;
  int32_t index = 0;
  Engine::Vector3 position;                 ///< Centre of the table on the floor. [m]
  Engine::Vector3 padOffset{0.0f, 0.0f, -1.4f};  ///< The pad (player side), from the table. [m]
  int32_t customerSpots = 2;                ///< Spots behind the table, for customers. [>= 0]
};

struct BuiltTable {
  Table& table;
  TableFootHold& pad;
};
BuiltTable BuildTable(Engine::Scene& scene, const TableLayout& layout, Engine::Transform* parent = nullptr);

struct ShelfLayout {
  std::string name = "Shelf";
  ChocoType targetData = ChocoType::Dulcett;
  Engine::Vector3 position;                 ///< Centre of the shelving on the floor. [m]
  Engine::Vector3 padOffset{0.0f, 0.0f, -1.3f};  ///< The pad in front of it. [m]
  int32_t columns = 4;
  int32_t layers = 3;
};

struct BuiltShelf {
  Shelf& shelf;
  ShelfFootHold& pad;
};
/// The shelf starts inactive: it opens with its table.
BuiltShelf BuildShelf(Engine::Scene& scene, const ShelfLayout& layout, Engine::Transform* parent = nullptr);

}  // namespace Tavrin
