// The content check of a stage file: what a single field cannot say about itself.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>

#include "engine/nav/NavMeshGeometry.h"
#include "game/data/ConfigDataObject.h"
#include "game/data/Const.h"
#include "game/stages/StageDefinitionReader.h"

namespace Tavrin {

namespace {

// Tells CoinPlaces which places use up one free table index. CreateTableTwice counts for one index
// like the others, whatever its name suggests. CafeTable and CafeTableLevelUp stay out, because
// CafePlaces holds them against the cafe's own list of tables.
bool IsTablePlace(CoinPlaceType type) {
  // Every one of these opens the next table index when paid.
  return type == CoinPlaceType::CreateTable || type == CoinPlaceType::CreateTableTwice ||
         type == CoinPlaceType::CreateTableCount || type == CoinPlaceType::CafeCounter ||
         type == CoinPlaceType::CafeMachine;
}

using Const::CoinPlaces::IsCafePlace;

class StageCheck {
 public:
  // Collects the names once so that later checks can look them up whatever order the file lists
  // its pieces in. Both arguments are kept as references, so the stage and the error list must
  // outlive the check.
  StageCheck(const StageDefinition& stage, Engine::AssetErrors& errors) : stage(stage), errors(errors) {
    for (const StageArea& area : stage.areas) areas.insert(area.name);
    for (const StageWall& wall : stage.walls) walls.insert(wall.name);
    for (const StageOffice& office : stage.offices) offices.insert(office.name);
    for (const CounterLayout& counter : stage.counters) counters.insert(counter.name);
    for (const StageCoinPlace& place : stage.coinPlaces) coinPlaces.insert(place.layout.name);
  }

  // Adds a message and returns, so a check goes on after a fault unless it leaves by itself. The
  // field is the path in the stage file, such as "walls[2].area".
  void Fail(const std::string& field, std::string_view problem) { errors.Add(stage.file, field, problem); }

  /// The coin places' positions in the list, sorted by order (a stable sort: file order breaks ties).
  std::vector<size_t> ByOrder() const {
    // Sorts positions rather than the places themselves, so a message can still name coinPlaces[i]
    // as the author sees it in the file. Orders 3, 1, 2 give the positions 1, 2, 0.
    std::vector<size_t> order(stage.coinPlaces.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
      return stage.coinPlaces[a].layout.order < stage.coinPlaces[b].layout.order;
    });
    return order;
  }

  // An empty name passes because it puts the piece in the stage itself; compare Named, where an
  // empty name is a fault.
  void Area(const std::string& field, const std::string& name) {
    if (!name.empty() && !areas.contains(name)) Fail(field, fmt::format("no area is named '{0}'", name));
  }
  // For a target the coin place's type cannot do without, so a missing name and an unknown one get
  // different messages. The kind is a bare noun ("office", "wall") because it is set into both
  // texts.
  void Named(const std::string& field, const std::string& name, const std::set<std::string, std::less<>>& known,
             std::string_view kind) {
    if (name.empty()) {
      Fail(field, fmt::format("this coin place needs {0}", kind));
    } else if (!known.contains(name)) {
      Fail(field, fmt::format("no {0} is named '{1}'", kind, name));
    }
  }

  // Resolves the area names of the placed pieces and holds the stage to one counter of each type.
  // A Counter coin place picks its counter by type alone, so two of one type could not be told
  // apart.
  void Pieces() {
    for (size_t i = 0; i < stage.floors.size(); ++i) Area(fmt::format("floors[{0}].area", i), stage.floors[i].area);
    for (size_t i = 0; i < stage.walls.size(); ++i) Area(fmt::format("walls[{0}].area", i), stage.walls[i].area);
    for (size_t i = 0; i < stage.shelves.size(); ++i) Area(fmt::format("shelves[{0}].area", i), stage.shelves[i].area);
    for (size_t i = 0; i < stage.stockRooms.size(); ++i) {
      Area(fmt::format("stockRooms[{0}].area", i), stage.stockRooms[i].area);
    }
    std::set<CounterType> counterTypes;
    if (stage.cafe) counterTypes.insert(CounterType::Cafe);  // The cafe brings its own.
    for (size_t i = 0; i < stage.counters.size(); ++i) {
      // The insert fails when the type is already in the set, so the message falls on the later
      // counter. With a cafe, the set starts with Cafe, and a listed counter of that type is
      // refused even if it is the first in the list.
      if (!counterTypes.insert(stage.counters[i].type).second) {
        Fail(fmt::format("counters[{0}].type", i), "a second counter of this type");
      }
    }
    if (stage.cafe) Area("cafe.area", stage.cafe->area);
  }

  /// Table indices run from 0 without gaps; every kind sold on a table has its shelf.
  void Tables() {
    // A set, so tables that share an index count once: indices 0, 1, 1, 2 make three table
    // indices.
    std::set<int32_t> indices;
    for (const TableLayout& table : stage.tables) indices.insert(table.index);
    tableIndexCount = static_cast<int64_t>(indices.size());
    // With distinct indices from 0 up, the highest equals the count less one only if none is left
    // out. Indices 0, 1, 3 give a count of 3 and a highest of 3 instead of 2, which is a gap. The
    // reader's lower bound of 0 is part of this argument.
    if (!indices.empty() && *indices.rbegin() != tableIndexCount - 1) {
      Fail("tables", fmt::format("table indices must run from 0 to {0} without gaps", tableIndexCount - 1));
    }
    for (size_t i = 0; i < stage.tables.size(); ++i) {
      const ChocoType kind = stage.tables[i].targetData;
      if (kind == ChocoType::HotChocoCup) continue;  // Cups come from the cafe's machine.
      const bool shelved = std::any_of(stage.shelves.begin(), stage.shelves.end(),
                                       [kind](const StageShelf& shelf) { return shelf.layout.targetData == kind; });
      if (!shelved) Fail(fmt::format("tables[{0}].kind", i), fmt::format("no shelf holds {0}", ToString(kind)));
    }
    // Compared before the cafe's two indices are added, so the start count covers the stage's own
    // tables only. With no tables the count is 0 and no start value passes. CoinPlaces and Orders
    // read the flag to keep from reporting the same wrong number again.
    startTableCountValid = stage.startTableCount >= 1 && stage.startTableCount <= tableIndexCount;
    if (!startTableCountValid) {
      Fail("startTableCount", fmt::format("must be between 1 and the {0} table indices", tableIndexCount));
    }
    if (stage.cafe) {
      // The hot-chocolate table and the machine station take the next two indices, either way round.
      const int32_t first = tableIndexCount;
      // With stage tables 0 to 2 the cafe must use 3 and 4. This lambda accepts either number for
      // either piece, so the equality test after the two calls is needed to catch both taking the
      // same one.
      const auto check = [&](const char* field, int32_t index) {
        if (index != first && index != first + 1) {
          Fail(field, fmt::format("must be {0} or {1}, the two indices after the stage's tables", first, first + 1));
        }
      };
      check("cafe.hotChocoTable.index", stage.cafe->hotChocoTableIndex);
      check("cafe.station.index", stage.cafe->machineTableIndex);
      if (stage.cafe->hotChocoTableIndex == stage.cafe->machineTableIndex) {
        Fail("cafe.station.index", "the station and the hot-chocolate table need an index each");
      }
      // From here on the count includes the cafe's indices, which CoinPlaces needs because the
      // cafe counter and machine places each open one of them.
      tableIndexCount += 2;
    }
  }

  /// The cafe's places need the cafe, come after every other table place (the cafe's two places
  /// open the indices after them, in the order of those indices), and open or level tables the
  /// cafe has.
  void CafePlaces() {
    int32_t cafeIndexPlaces = 0;  ///< Cafe counter and machine places met so far.
    // Decides which of the two cafe places has to be paid first. With the station on index 3 and
    // the hot-chocolate table on 4, the machine place must come before the counter place, since
    // indices open in ascending order.
    const bool stationFirst = stage.cafe && stage.cafe->machineTableIndex < stage.cafe->hotChocoTableIndex;
    // Cafe tables opened by the places walked so far. It counts in order of payment, not file
    // order, which is why the loop goes through ByOrder.
    int32_t openedCafeTables = 0;
    const int32_t cafeTables = stage.cafe ? static_cast<int32_t>(stage.cafe->tables.size()) : 0;
    for (const size_t i : ByOrder()) {
      const CoinPlaceLayout& layout = stage.coinPlaces[i].layout;
      const std::string field = fmt::format("coinPlaces[{0}]", i);
      // Skips the rest for this place, as the comparisons below would be against a cafe that does
      // not exist.
      if (IsCafePlace(layout.type) && !stage.cafe) {
        Fail(field + ".type", "this coin place needs the stage's cafe");
        continue;
      }
      switch (layout.type) {
        case CoinPlaceType::CreateTable:
        case CoinPlaceType::CreateTableTwice:
        case CoinPlaceType::CreateTableCount:
          // Table places open the next index in turn. With stage tables 0 to 2 and the cafe on 3
          // and 4, a table place paid after the cafe counter would open index 4 instead of a stage
          // table.
          if (cafeIndexPlaces > 0) Fail(field + ".order", "a table place after the cafe's would open a cafe index");
          break;
        case CoinPlaceType::CafeCounter:
          if (layout.counterType != CounterType::Cafe) Fail(field + ".counterType", "must be Cafe");
          // A count of 0 means that neither cafe index is open yet, so this place would open the
          // station's lower index instead of its own. The machine case below is the mirror image.
          if (stationFirst && cafeIndexPlaces == 0) {
            Fail(field + ".order", "the cafe counter must come after the machine station, whose index is the lower");
          }
          ++cafeIndexPlaces;
          break;
        case CoinPlaceType::CafeMachine:
          if (!stationFirst && cafeIndexPlaces == 0) {
            Fail(field + ".order", "the machine station must come after the cafe counter, whose index is the lower");
          }
          ++cafeIndexPlaces;
          break;
        case CoinPlaceType::CafeTable:
          // Counts first and compares after, so in a cafe with two tables the third CafeTable
          // place is the first one reported.
          if (++openedCafeTables > cafeTables) Fail(field, fmt::format("the cafe has only {0} tables", cafeTables));
          break;
        case CoinPlaceType::CafeTableLevelUp:
          // The target is an index from 0 into the cafe's tables. After one CafeTable place, index
          // 0 can be levelled and index 1 cannot, even if a later place opens it.
          if (layout.targetTableIndex >= openedCafeTables) {
            Fail(field + ".targetTableIndex",
                 fmt::format("cafe table {0} is not open by then ({1} are)", layout.targetTableIndex, openedCafeTables));
          }
          break;
        default:
          break;
      }
    }
  }

  /// The orders run from startTableCount (where a new game starts) without gaps, every place
  /// opens something and advances the order, and the targets resolve. False when the orders are
  /// broken: what depends on them is not checked then, so one wrong order gives one message.
  bool CoinPlaces() {
    // Counts the places that need a table index while the loop resolves each place's targets. The
    // total is held against the indices that are left once the loop is done.
    int64_t tablePlaces = 0;
    for (size_t i = 0; i < stage.coinPlaces.size(); ++i) {
      const StageCoinPlace& place = stage.coinPlaces[i];
      const std::string field = fmt::format("coinPlaces[{0}]", i);
      if (IsTablePlace(place.layout.type)) ++tablePlaces;
      switch (place.layout.type) {
        case CoinPlaceType::Offfice:
          Named(field + ".office", place.office, offices, "office");
          break;
        case CoinPlaceType::HireCasher:
          Named(field + ".casherAt", place.casherAt, counters, "counter");
          break;
        case CoinPlaceType::NewMap:
          Named(field + ".wall", place.wall, walls, "wall");
          Named(field + ".newMap", place.newMap, areas, "area");
          break;
        case CoinPlaceType::Counter: {
          const CounterType type = place.layout.counterType;
          const bool found = std::any_of(stage.counters.begin(), stage.counters.end(),
                                         [type](const CounterLayout& counter) { return counter.type == type; });
          // The counter is found by type, not by name, so the type has to occur among the stage's
          // own counters. The cafe's counter is not in that list and opens through a CafeCounter
          // place.
          if (!found) Fail(field + ".counterType", fmt::format("the stage has no {0} counter", ToString(type)));
          break;
        }
        case CoinPlaceType::Casher:
        case CoinPlaceType::Trash:
          Fail(field + ".type", fmt::format("a {0} place opens nothing and never advances the order, so the stage "
                                            "would stop there",
                                            ToString(place.layout.type)));
          break;
        default:
          break;
      }
    }
    // The tables open at the start and those opened by places share one run of indices. Three
    // stage tables and a cafe make 5; starting with 1 leaves room for four table places, and a
    // fifth gives 6 > 5. An invalid start count already has its message, so the sum is not tried
    // with it.
    if (startTableCountValid && stage.startTableCount + tablePlaces > tableIndexCount) {
      Fail("coinPlaces", fmt::format("{0} places open tables but only {1} table indices are left after the start",
                                     tablePlaces, tableIndexCount - stage.startTableCount));
    }
    // Only the state of the orders decides the result. A target that does not resolve is reported
    // but does not keep CafePlaces from running.
    return Orders();
  }

  /// One message for whatever is wrong with the sequence of orders, however long the gaps.
  bool Orders() {
    // With no coin places there is no sequence to check, and the stageUIOpenOrder bound, which
    // depends on the last order, is left out too.
    if (stage.coinPlaces.empty()) return true;
    // One place a number: two places of one order both show, and paying both skips the next (the
    // gap that leaves is the same fault, so it is not named again).
    std::map<int64_t, size_t> firstOfOrder;
    for (size_t i = 0; i < stage.coinPlaces.size(); ++i) {
      // emplace keeps the entry already there, so on a repeat seen still points to the first place
      // with this order and the message can name both.
      const auto [seen, fresh] = firstOfOrder.emplace(stage.coinPlaces[i].layout.order, i);
      if (fresh) continue;
      Fail(fmt::format("coinPlaces[{0}].order", i),
           fmt::format("{0} is also the order of coinPlaces[{1}]; each order opens one place", seen->first,
                       seen->second));
      // Leaves at the first duplicate, so the gap test below works on distinct orders.
      return false;
    }
    std::set<int64_t> orders;
    for (const StageCoinPlace& place : stage.coinPlaces) orders.insert(place.layout.order);
    const int64_t first = *orders.begin();
    const int64_t last = *orders.rbegin();
    bool sound = true;
    // A wrong first order is reported alone, without the gap search. If the start count is itself
    // invalid there is nothing to compare with, and the gaps are still searched from the lowest
    // order present.
    if (startTableCountValid && first != stage.startTableCount) {
      Fail("coinPlaces", fmt::format("the first order must be {0}, the order a new game starts at (startTableCount), "
                                     "not {1}",
                                     stage.startTableCount, first));
      sound = false;
    } else {
      std::vector<std::string> gaps;
      // The next order the sequence needs. For orders 2, 4, 7 it goes 2, 3, 5: at 4 the gap "3" is
      // noted, at 7 the gap "5 to 6". It starts at the lowest order and the set ascends, so an
      // order is never below it.
      int64_t expected = first;
      for (const int64_t order : orders) {
        if (order > expected) {
          gaps.push_back(order - 1 == expected ? fmt::format("{0}", expected)
                                               : fmt::format("{0} to {1}", expected, order - 1));
        }
        expected = order + 1;
      }
      if (!gaps.empty()) {
        Fail("coinPlaces", fmt::format("the orders must run from {0} to {1} without gaps; no coin place has order {2}",
                                       first, last, fmt::join(gaps, ", ")));
        sound = false;
      }
    }
    // Checked only on a sound sequence, because the upper bound comes from the last order. If the
    // last order is 6, the values 1 to 7 pass, and 7 is the order reached once the last place is
    // paid.
    if (sound && (stage.stageUIOpenOrder < 1 || stage.stageUIOpenOrder > last + 1)) {
      Fail("stageUIOpenOrder", fmt::format("must be between 1 and {0} (one past the last coin place)", last + 1));
    }
    return sound;
  }

  /// The walkable areas are ones the navigation can build.
  void Navigation() {
    // Only the floors are filled in; the rest of the geometry keeps its defaults. An empty text
    // from the check means there is no problem.
    Engine::NavMeshGeometry geometry;
    geometry.floors = stage.navigation;
    const std::string problem = Engine::NavMeshGeometryProblem(geometry);
    if (!problem.empty()) Fail("navigation", problem);
  }

  // Compares the stage with the game's configuration, so a change to a configured limit can make a
  // stage file fail that passed before.
  void Staff(const Data::ConfigDataObject& config) {
    if (static_cast<int32_t>(stage.staff.spawnPositions.size()) < config.hireStaffMaxCount) {
      Fail("staff.spawnPositions", fmt::format("{0} spots for a hire limit of {1}", stage.staff.spawnPositions.size(),
                                               config.hireStaffMaxCount));
    }
    // The most the player can come to carry: the default plus every stack level, or the on-hand
    // limit if that is higher. A default of 5, 2 more per level and 4 levels give 13, which wins
    // over a limit of 10. The 64-bit arithmetic keeps large settings from overflowing, and a
    // negative level count is taken as 0.
    const int64_t topCapacity =
        std::max<int64_t>(int64_t{config.playerDefaultStack} +
                              int64_t{config.playerStackIncreaseScale} * std::max(0, config.playerStackMaxLevel),
                          config.onHandMaxCount);
    const int32_t slots = stage.player.handSlotCount;
    // A slot count of 0 is not compared with the capacity; any other must reach it.
    if (slots != 0 && slots < topCapacity) {
      Fail("player.handSlots", fmt::format("{0} slots cannot hold the top capacity of {1}", slots, topCapacity));
    }
  }

  /// Rooms that grow: markers pop only on a ground; a counter open from the start has no coin
  /// place that opens it.
  void GrowingRoomsAndOpenCounters() {
    for (size_t i = 0; i < stage.areas.size(); ++i) {
      const StageArea& area = stage.areas[i];
      if (!area.markers.empty() && !area.ground) {
        Fail(fmt::format("areas[{0}].markers", i), "markers pop up while the player is on the area's ground: add one");
      }
    }
    for (size_t i = 0; i < stage.coinPlaces.size(); ++i) {
      const CoinPlaceLayout& layout = stage.coinPlaces[i].layout;
      if (layout.type != CoinPlaceType::Counter) continue;
      for (const CounterLayout& counter : stage.counters) {
        // Compares by type, as the coin place does. Pieces allows one counter of each type, so in
        // a stage that passes there is at most one match.
        if (counter.type == layout.counterType && counter.openAtStart) {
          Fail(fmt::format("coinPlaces[{0}].counterType", i),
               fmt::format("the {0} counter is open from the start: no coin place opens it", ToString(counter.type)));
        }
      }
    }
  }

  void Tutorial() {
    // Starts as a copy of the coin place names, because points of other types may show a coin
    // place as well as the pieces added below.
    std::set<std::string, std::less<>> shown = coinPlaces;
    for (const StageShelf& shelf : stage.shelves) shown.insert(shelf.layout.name);
    for (const TableLayout& table : stage.tables) shown.insert(table.name);
    for (const std::string& counter : counters) {
      shown.insert(counter);            // Where the player serves.
      // A counter named "Front" can be shown as "Front" or, for its money pad, as "FrontMoney".
      shown.insert(MoneyPadTarget(counter));
    }
    if (stage.cafe) {
      shown.insert(std::string(CafeCounterTarget));
      shown.insert(MoneyPadTarget(CafeCounterTarget));
      shown.insert(std::string(CafeTableTarget));
    }
    for (size_t i = 0; i < stage.tutorial.points.size(); ++i) {
      const StageTutorialPoint& point = stage.tutorial.points[i];
      const std::string field = fmt::format("tutorial.points[{0}].target", i);
      // The narrower rule: a Coinplace point must name a coin place, so a shelf or counter name
      // that passes for other types is refused here.
      if (point.type == TutorialType::Coinplace) {
        if (!coinPlaces.contains(point.target)) Fail(field, fmt::format("no coin place is named '{0}'", point.target));
      } else if (!shown.contains(point.target)) {
        Fail(field, fmt::format("nothing is named '{0}'", point.target));
      }
    }
  }

 private:
  const StageDefinition& stage;
  Engine::AssetErrors& errors;
  // Filled by the constructor and only read afterwards.
  std::set<std::string, std::less<>> areas, walls, offices, counters, coinPlaces;
  // Set by Tables and read by CoinPlaces: distinct stage table indices, plus two when there is a
  // cafe.
  int64_t tableIndexCount = 0;
  // Set by Tables. False until then, which would silently leave out the comparisons in CoinPlaces
  // and Orders that depend on it.
  bool startTableCountValid = false;
};

}  // namespace

// Adds whatever it finds to errors and returns nothing, so the caller learns the outcome from the
// list. Tables has to run before CoinPlaces, which uses the index count and the start flag it
// sets.
void CheckStageDefinition(const StageDefinition& stage, const Data::ConfigDataObject& config,
                          Engine::AssetErrors& errors) {
  StageCheck check(stage, errors);
  check.Pieces();
  check.Tables();
  // CafePlaces walks the places by order, so it runs only when the orders are sound.
  if (check.CoinPlaces()) check.CafePlaces();
  check.Navigation();
  check.Staff(config);
  check.GrowingRoomsAndOpenCounters();
  check.Tutorial();
}

// Checks what the stage files must agree on, which no single file can show. Position in the vector
// is the stage number: entry s belongs to slot s of each file's popup.
void CheckStageList(const std::vector<StageDefinition>& stages, Engine::AssetErrors& errors) {
  // front() below needs at least one stage.
  if (stages.empty()) return;
  const StageDefinition& first = stages.front();
  for (size_t s = 0; s < stages.size(); ++s) {
    const StageDefinition& stage = stages[s];
    const std::vector<StageSlotLayout>& slots = stage.stagePopup.stages;
    // Reported once for the file; the slots it does have are still checked below.
    if (slots.size() < stages.size()) {
      errors.Add(
          stage.file, "stagePopup.stages",
          fmt::format("{0} slots for the game's {1} stages: every stage needs its slot", slots.size(), stages.size()));
    }
    for (size_t i = 0; i < slots.size(); ++i) {
      const std::string field = fmt::format("stagePopup.stages[{0}]", i);
      // With two stages and three slots, slots 0 and 1 must not be marked comingSoon and slot 2
      // must be. Messages count stages from 1, hence i + 1.
      if (i < stages.size() && slots[i].isComingSoon) {
        errors.Add(
            stage.file, field + ".comingSoon",
            fmt::format("stage {0} exists ({1}): it is bought and entered, not coming soon", i + 1, stages[i].name));
      } else if (i >= stages.size() && !slots[i].isComingSoon) {
        errors.Add(stage.file, field, fmt::format("there is no stage {0} to buy or enter: mark it comingSoon", i + 1));
      }
      const std::vector<StageSlotLayout>& reference = first.stagePopup.stages;
      // Each file carries its own copy of the prices, and the first stage's copy is the reference.
      // The size test is needed because the first file may list fewer slots than this one.
      if (s > 0 && i < reference.size() && slots[i].openPrice != reference[i].openPrice) {
        errors.Add(stage.file, field + ".openPrice",
                   fmt::format("{0} here but {1} in {2}: a stage has one price", slots[i].openPrice,
                               reference[i].openPrice, first.file));
      }
    }
    // Only the first stage starts on the configured money; a later one may be entered with none.
    const bool canEarn = std::any_of(stage.counters.begin(), stage.counters.end(),
                                     [](const CounterLayout& counter) { return counter.openAtStart; });
    // Looks only at the stage's own counters, so a cafe does not count as a way to earn here.
    if (s > 0 && !canEarn) {
      errors.Add(stage.file, "counters",
                 "a later stage may be entered with no money: open one counter from the start (openAtStart)");
    }
  }
}

}  // namespace Tavrin
