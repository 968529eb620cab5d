/*
 * Turns a stage's JSON asset into a StageDefinition and collects the problems it meets in one
 * AssetErrors list instead of stopping at the first. ReadStageDefinition wraps the root object in
 * a StageReader; the Read functions then take each piece from nested StageReaders, which all
 * report to that same list. A refused field yields a fallback value so that reading can go on, and
 * the result is therefore only meaningful if the list did not grow. Several reads detect a refusal
 * by comparing the error count before and after. Bounds and shapes are settled here, while names
 * and indices that refer to other pieces are left to CheckStageDefinition.
 */
#include "game/stages/StageDefinitionReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "engine/assets/AssetReader.h"
#include "game/stages/StageLimits.h"

namespace Tavrin {

namespace {

using namespace StageLimits;

/// Typed reads of the stage file's shapes on top of AssetReader: points and sizes as arrays,
/// colours as "RRGGBB" texts, names of enumerations and eases, and optional fields. Every number
/// is held to its bounds (StageLimits), and a field gets one message at most: a value the
/// AssetReader already refused is not checked again.
class StageReader {
 public:
  // The errors must be the same list the AssetReader reports to, since the reads below watch its
  // count to see whether a value was refused. It is held by reference and must outlive the reader.
  StageReader(Engine::AssetReader reader, Engine::AssetErrors& errors) : reader(std::move(reader)), errors(errors) {}

  // For what needs no bounds: plain texts, the file's label, and messages a Read function words
  // itself.
  Engine::AssetReader& Raw() { return reader; }
  bool Has(std::string_view field) const { return reader.Has(field); }

  /// Three numbers [x, y, z], each within MaxCoordinate of 0.
  Engine::Vector3 Point(std::string_view field) {
    // Nothing back means a message has already been added, so the point returns without a second
    // one.
    const std::optional<std::vector<float>> values = CleanFloats(field);
    if (!values) return {};
    if (values->size() != 3) {
      reader.Fail(field, "expected three numbers [x, y, z]");
      return {};
    }
    // One coordinate out of bounds discards the whole point, so no mix of good and bad numbers is
    // passed on.
    if (!std::all_of(values->begin(), values->end(),
                     [](float value) { return Within(value, -MaxCoordinate, MaxCoordinate); })) {
      reader.Fail(field, fmt::format("every coordinate must be within {0} m of 0", MaxCoordinate));
      return {};
    }
    return {(*values)[0], (*values)[1], (*values)[2]};
  }
  /// Two numbers [width, depth], each above 0 and at most MaxSize.
  Engine::Vector2 Size(std::string_view field) {
    // Falls back to 1 by 1 rather than 0 by 0, which keeps the rule that both sides are above 0
    // even for a refused field.
    const std::optional<std::vector<float>> values = CleanFloats(field);
    if (!values) return {1.0f, 1.0f};
    // The length and the range share one message, as its text states both rules.
    if (values->size() != 2 || !std::all_of(values->begin(), values->end(), IsSide)) {
      reader.Fail(field, fmt::format("expected two numbers [width, depth], each above 0 and at most {0} m", MaxSize));
      return {1.0f, 1.0f};
    }
    return {(*values)[0], (*values)[1]};
  }
  /// Three numbers [x, y, z], each above 0 and at most MaxSize.
  Engine::Vector3 Box(std::string_view field) {
    // The same rules as Size with a third side, and again a fallback whose sides are above 0.
    const std::optional<std::vector<float>> values = CleanFloats(field);
    if (!values) return Engine::Vector3::One();
    if (values->size() != 3 || !std::all_of(values->begin(), values->end(), IsSide)) {
      reader.Fail(field, fmt::format("expected three numbers [x, y, z], each above 0 and at most {0} m", MaxSize));
      return Engine::Vector3::One();
    }
    return {(*values)[0], (*values)[1], (*values)[2]};
  }
  Engine::Color Colour(std::string_view field) {
    const std::string text = reader.String(field);
    // strtoul sets this to the first character it could not use, which shows whether the whole
    // text was read as a number.
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(text.c_str(), &end, 16);
    // The length test refuses short forms such as "FFF" and the empty text. The end test refuses a
    // text with a stray character: "FF80G0" stops at the G, four characters in.
    if (text.size() != 6 || end != text.c_str() + text.size()) {
      // Adds nothing for an absent field, so White comes back without a message from here.
      if (reader.Has(field)) reader.Fail(field, fmt::format("expected a colour as RRGGBB, found '{0}'", text));
      return Engine::Color::White();
    }
    return Engine::Color::FromHex(static_cast<uint32_t>(rgb));
  }
  // The names accepted are those EnumFromString knows for E. An unknown one gives E{}, the
  // enumeration's zero value, so the caller has something to store while the message stands.
  template <typename E>
  E Enum(std::string_view field) {
    const std::string name = reader.String(field);
    if (const auto value = EnumFromString<E>(name)) return *value;
    if (reader.Has(field)) reader.Fail(field, fmt::format("unknown name '{0}'", name));
    return E{};
  }
  // Like Enum, but for ease names, with Linear as the fallback.
  Engine::Ease EaseField(std::string_view field) {
    const std::string name = reader.String(field);
    if (const auto ease = Engine::EaseFromName(name)) return *ease;
    if (reader.Has(field)) reader.Fail(field, fmt::format("unknown ease '{0}'", name));
    return Engine::Ease::Linear;
  }
  /// A whole number from minimum to maximum; out of range gives the nearer bound.
  int32_t Count(std::string_view field, int32_t minimum, int32_t maximum) {
    // The number alone cannot show whether the AssetReader refused the field, so the error count
    // is compared across the read. The same device serves the other reads below that keep a
    // before.
    const size_t before = errors.Count();
    const int32_t value = reader.Int(field);
    // Already reported. The minimum is returned so that the caller still gets a value within its
    // bounds.
    if (errors.Count() != before) return minimum;
    if (value < minimum || value > maximum) OutOfRange(field, minimum, maximum, value);
    // Needs minimum <= maximum, which std::clamp requires. For bounds starting at 0, a value of -3
    // is reported and comes back as 0.
    return std::clamp(value, minimum, maximum);
  }
  /// A number from minimum to maximum; out of range gives the nearer bound.
  float Number(std::string_view field, float minimum, float maximum) {
    const size_t before = errors.Count();
    const float value = reader.Float(field);
    if (errors.Count() != before) return minimum;
    if (!Within(value, minimum, maximum)) OutOfRange(field, minimum, maximum, value);
    return std::clamp(value, minimum, maximum);
  }

  // Optional fields keep the value they were given when absent.
  void Optional(std::string_view field, float& value, float minimum, float maximum) {
    // An absent field keeps the caller's default, but a bad one does not. StageCamera's delay
    // stays 0.3 when left out, while -1 is reported and becomes 0.
    if (Has(field)) value = Number(field, minimum, maximum);
  }
  // The type of value chooses between this and the float overload, since a reference to one cannot
  // bind to the other. Changing a layout field's type therefore also changes how it is read.
  void Optional(std::string_view field, int32_t& value, int32_t minimum, int32_t maximum) {
    if (Has(field)) value = Count(field, minimum, maximum);
  }
  void Optional(std::string_view field, bool& value) {
    if (Has(field)) value = reader.Bool(field);
  }
  void Optional(std::string_view field, std::string& value) {
    if (Has(field)) value = reader.String(field);
  }
  void OptionalPoint(std::string_view field, Engine::Vector3& value) {
    if (Has(field)) value = Point(field);
  }
  void OptionalColour(std::string_view field, Engine::Color& value) {
    if (Has(field)) value = Colour(field);
  }
  // Limited by the same bound in both directions, so a turn may be written as a negative angle.
  void OptionalYaw(std::string_view field, float& degrees) { Optional(field, degrees, -MaxYaw, MaxYaw); }
  void OptionalSeconds(std::string_view field, float& seconds) { Optional(field, seconds, 0.0f, MaxSeconds); }

  /// A list of whole numbers, each from minimum to maximum.
  std::vector<int32_t> Counts(std::string_view field, int32_t minimum, int32_t maximum) {
    const size_t before = errors.Count();
    std::vector<int32_t> values = reader.Ints(field);
    // A refused or overlong list gives an empty one, already reported.
    if (errors.Count() != before || !Listable(field, values.size())) return {};
    for (const int32_t value : values) {
      if (value < minimum || value > maximum) {
        // Reports the first entry out of range and drops the whole list, so one field gives one
        // message and no partial list gets out.
        OutOfRange(field, minimum, maximum, value);
        return {};
      }
    }
    return values;
  }
  /// A list of numbers, each from minimum to maximum.
  std::vector<float> Numbers(std::string_view field, float minimum, float maximum) {
    // Follows Counts, but the refusal and length tests are done inside CleanFloats.
    const std::optional<std::vector<float>> values = CleanFloats(field);
    if (!values) return {};
    for (const float value : *values) {
      if (!Within(value, minimum, maximum)) {
        OutOfRange(field, minimum, maximum, value);
        return {};
      }
    }
    return *values;
  }

  /// One value for each table level, the first one at least.
  template <typename T>
  std::vector<T> Levels(std::string_view field, T minimum, T maximum) {
    // Taken before the list is read, because an empty list can mean either a refused field or one
    // written as []. Only the second still needs a message.
    const size_t before = errors.Count();
    std::vector<T> levels;
    // Both bounds have to be of one type, and that type picks the reader: 0.1f leads to Numbers, a
    // plain 0 to Counts. if constexpr keeps the other branch from being compiled for a T whose
    // vector it could not assign.
    if constexpr (std::is_integral_v<T>) {
      levels = Counts(field, minimum, maximum);
    } else {
      levels = Numbers(field, minimum, maximum);
    }
    // An absent field adds no message here and gives an empty list.
    if (errors.Count() == before && levels.empty() && Has(field)) {
      reader.Fail(field, "needs a value for the first level at least");
    }
    return levels;
  }

  // The nested reader reports to the same list, so a fault inside the object also shows in its
  // parent's error count.
  StageReader Object(std::string_view field) { return StageReader(reader.Object(field), errors); }
  /// The list's objects. A list may be left out, unless whenEmpty says why it must not be empty.
  std::vector<StageReader> Objects(std::string_view field, std::string_view whenEmpty = {}) {
    std::vector<StageReader> list;
    std::vector<Engine::AssetReader> elements;
    const size_t before = errors.Count();
    // Asked for only when present, so a list that is left out is simply empty.
    if (Has(field)) elements = reader.Objects(field);
    // Covers both a missing list and an empty one. The count test keeps this message away when the
    // AssetReader has just refused the field, which would leave the elements empty too.
    if (elements.empty() && !whenEmpty.empty() && errors.Count() == before) reader.Fail(field, whenEmpty);
    // An overlong list is dropped whole instead of being cut to the limit.
    if (!Listable(field, elements.size())) return list;
    for (Engine::AssetReader& element : elements) list.emplace_back(std::move(element), errors);
    return list;
  }

 private:
  // Both ends belong to the range. A NaN fails both comparisons and so counts as outside.
  static bool Within(float value, float minimum, float maximum) { return value >= minimum && value <= maximum; }
  // Unlike Within, the lower end is excluded: a side of 0 is refused, one of exactly MaxSize
  // passes.
  static bool IsSide(float value) { return value > 0.0f && value <= MaxSize; }

  /// The field's numbers, or nothing when the AssetReader refused them (it said why).
  std::optional<std::vector<float>> CleanFloats(std::string_view field) {
    const size_t before = errors.Count();
    std::vector<float> values = reader.Floats(field);
    // An optional rather than an empty vector, so that callers can tell a refused field from a
    // list that is empty but valid.
    if (errors.Count() != before || !Listable(field, values.size())) return std::nullopt;
    return values;
  }
  /// False, after saying so, when a list is longer than any the builders take.
  bool Listable(std::string_view field, size_t length) {
    // The limit counts entries as written. A flat list of coordinates therefore spends three of
    // them on each point.
    if (length <= MaxListLength) return true;
    reader.Fail(field, fmt::format("holds {0} entries; a list holds at most {1}", length, MaxListLength));
    return false;
  }
  template <typename T>
  void OutOfRange(std::string_view field, T minimum, T maximum, T value) {
    reader.Fail(field, fmt::format("must be between {0} and {1}, not {2}", minimum, maximum, value));
  }

  // Owned by this object; nested readers are moved in through the constructor.
  Engine::AssetReader reader;
  Engine::AssetErrors& errors;
};

// Expects a reader set to one entry of an area's "markers". As in the other Read functions, faults
// go to the shared list and the marker is returned either way.
StageMarker ReadMarker(StageReader& in) {
  StageMarker marker;
  marker.name = in.Raw().String("name");
  marker.position = in.Point("position");
  marker.size = in.Box("size");
  marker.color = in.Colour("color");
  return marker;
}

StageArea ReadArea(StageReader& in) {
  StageArea area;
  area.name = in.Raw().String("name");
  in.Optional("hidden", area.hidden);
  if (in.Has("ground")) {
    StageReader ground = in.Object("ground");
    // The braces make the two reads run left to right, so their messages come in the same order
    // each time.
    area.ground = StageAreaGround{ground.Point("center"), ground.Size("size")};
  }
  // Read even when the area has no ground. That combination is reported by StageCheck, which sees
  // the whole area.
  for (StageReader& marker : in.Objects("markers")) area.markers.push_back(ReadMarker(marker));
  return area;
}

// Without "area" the name stays empty, and the floor belongs to the stage itself. Walls, stock
// rooms and shelves follow the same rule.
StageFloor ReadFloor(StageReader& in) {
  StageFloor floor;
  in.Optional("area", floor.area);
  floor.center = in.Point("center");
  floor.size = in.Size("size");
  floor.color = in.Colour("color");
  return floor;
}

StageWall ReadWall(StageReader& in) {
  StageWall wall;
  wall.name = in.Raw().String("name");
  in.Optional("area", wall.area);
  wall.center = in.Point("center");
  wall.size = in.Box("size");
  wall.color = in.Colour("color");
  return wall;
}

// Used for the doors. The size is a footprint of width and depth, with no height to give.
VolumeLayout ReadVolume(StageReader& in) {
  VolumeLayout volume;
  volume.name = in.Raw().String("name");
  volume.position = in.Point("position");
  volume.size = in.Size("size");
  in.OptionalYaw("yaw", volume.yawDegrees);
  return volume;
}

StageStockRoom ReadStockRoom(StageReader& in) {
  StageStockRoom room;
  room.name = in.Raw().String("name");
  in.Optional("area", room.area);
  room.center = in.Point("center");
  room.size = in.Size("size");
  room.cartPad = in.Point("cartPad");
  // Tested by hand because Size has no optional form. Without the field the pad keeps its 1.6 by
  // 1.6 m.
  if (in.Has("cartPadSize")) room.cartPadSize = in.Size("cartPadSize");
  return room;
}

StageShelf ReadShelf(StageReader& in) {
  StageShelf shelf;
  in.Optional("area", shelf.area);
  shelf.layout.name = in.Raw().String("name");
  shelf.layout.targetData = in.Enum<ChocoType>("kind");
  shelf.layout.position = in.Point("position");
  in.OptionalPoint("padOffset", shelf.layout.padOffset);
  // At least one column and one layer, so a shelf cannot be authored with no room on it.
  in.Optional("columns", shelf.layout.columns, 1, MaxShelfColumns);
  in.Optional("layers", shelf.layout.layers, 1, MaxShelfLayers);
  return shelf;
}

TableLayout ReadTable(StageReader& in) {
  TableLayout table;
  table.name = in.Raw().String("name");
  table.targetData = in.Enum<ChocoType>("kind");
  // Starts at 0, which the gap test in StageCheck::Tables relies on.
  table.index = in.Count("index", 0, MaxTableIndex);
  table.position = in.Point("position");
  in.OptionalPoint("padOffset", table.padOffset);
  // Zero is allowed here, unlike a shelf's columns or a counter's queue points.
  in.Optional("customerSpots", table.customerSpots, 0, MaxCustomerSpots);
  return table;
}

CounterLayout ReadCounter(StageReader& in) {
  CounterLayout counter;
  counter.name = in.Raw().String("name");
  counter.type = in.Enum<CounterType>("type");
  counter.position = in.Point("position");
  in.OptionalYaw("yaw", counter.yawDegrees);
  in.Optional("queuePoints", counter.queuePoints, 1, MaxQueuePoints);
  // The lower bound of 0.1 keeps neighbouring queue points from falling on one spot.
  in.Optional("queueSpacing", counter.queueSpacing, 0.1f, MaxQueueSpacing);
  in.Optional("openAtStart", counter.openAtStart);
  return counter;
}

StageOffice ReadOffice(StageReader& in) {
  StageOffice office;
  office.name = in.Raw().String("name");
  office.type = in.Enum<OfficeType>("type");
  office.position = in.Point("position");
  in.OptionalPoint("padOffset", office.padOffset);
  office.color = in.Colour("color");
  return office;
}

StageCoinPlace ReadCoinPlace(StageReader& in) {
  StageCoinPlace place;
  // A reference into place, so what is read through it is part of the value returned at the end.
  CoinPlaceLayout& layout = place.layout;
  layout.name = in.Raw().String("name");
  layout.order = in.Count("order", 0, MaxOrder);
  layout.type = in.Enum<CoinPlaceType>("type");
  // Starts at 1, so no coin place is free; a stage's openPrice, in contrast, may be 0.
  layout.price = in.Count("price", 1, MaxPrice);
  layout.position = in.Point("position");
  in.Optional("cameraMove", layout.isCameraMove);
  if (in.Has("counterType")) layout.counterType = in.Enum<CounterType>("counterType");
  in.Optional("targetTableIndex", layout.targetTableIndex, 0, MaxTableIndex);
  in.OptionalSeconds("padStartDelay", layout.padStartDelay);
  in.OptionalSeconds("padInterval", layout.padInterval);
  // The four target names are optional here because the type decides which are needed. A
  // HireCasher place without casherAt reads without a message and is reported by
  // StageCheck::CoinPlaces.
  in.Optional("office", place.office);
  in.Optional("casherAt", place.casherAt);
  in.Optional("wall", place.wall);
  in.Optional("newMap", place.newMap);
  return place;
}

StageTutorial ReadTutorial(StageReader& in) {
  StageTutorial tutorial;
  in.OptionalSeconds("textShowTime", tutorial.textShowTime);
  in.OptionalSeconds("moveCameraDuration", tutorial.moveCameraDuration);
  in.OptionalSeconds("delay", tutorial.delay);
  for (StageReader& entry : in.Objects("points")) {
    StageTutorialPoint point;
    point.type = entry.Enum<TutorialType>("type");
    point.target = entry.Raw().String("target");
    // Written as a squared distance: for a reach of 2 m the file has to say 4.
    entry.Optional("distance", point.distance, 0.0f, MaxReach);
    point.text = entry.Raw().String("text");
    tutorial.points.push_back(std::move(point));
  }
  return tutorial;
}

StageCamera ReadCamera(StageReader& in) {
  StageCamera camera;
  in.Optional("angle", camera.look.angle, 0.0f, MaxCameraAngle);
  // A lower bound above 0 keeps the camera off the point it looks at, just as the field of view
  // cannot be 0.
  in.Optional("distance", camera.look.distance, 0.1f, MaxCameraDistance);
  in.Optional("fieldOfView", camera.look.fieldOfView, 1.0f, MaxFieldOfView);
  in.OptionalPoint("startOffset", camera.look.startOffset);
  if (in.Has("moveEase")) camera.moveEase = in.EaseField("moveEase");
  if (in.Has("backEase")) camera.backEase = in.EaseField("backEase");
  in.OptionalSeconds("delay", camera.delay);
  return camera;
}

StaffManagerLayout ReadStaff(StageReader& in) {
  StaffManagerLayout staff;
  staff.position = in.Point("position");
  // One flat list of numbers instead of a list of points, so the length limit applies to the
  // numbers: it allows a third as many spots.
  const std::vector<float> spots = in.Numbers("spawnPositions", -MaxCoordinate, MaxCoordinate);
  if (spots.size() % 3 != 0) in.Raw().Fail("spawnPositions", "expected x, y, z triples");
  // Testing i + 2 avoids subtracting from an unsigned size, which would wrap for an empty list.
  // Six numbers give two spots; with seven, the message above is added and the last number is left
  // out.
  for (size_t i = 0; i + 2 < spots.size(); i += 3) staff.spawnPositions.push_back({spots[i], spots[i + 1], spots[i + 2]});
  for (StageReader& vendor : in.Objects("vendors")) {
    staff.vendorWaitPoints.emplace_back(vendor.Enum<VendorType>("type"), vendor.Point("waitPoint"));
  }
  return staff;
}

StagePopupLayout ReadStagePopup(StageReader& in) {
  StagePopupLayout popup;
  for (StageReader& entry : in.Objects("stages")) {
    StageSlotLayout slot;
    slot.title = entry.Raw().String("title");
    // Zero is a valid price. CheckStageList later requires the same price for this slot in each
    // stage file.
    slot.openPrice = entry.Count("openPrice", 0, MaxPrice);
    entry.Optional("comingSoon", slot.isComingSoon);
    entry.Optional("caption", slot.caption);
    popup.stages.push_back(std::move(slot));
  }
  return popup;
}

CafeLayout ReadCafe(StageReader& in) {
  CafeLayout cafe;
  in.Optional("area", cafe.area);
  StageReader counter = in.Object("counter");
  cafe.counterPosition = counter.Point("position");
  counter.OptionalYaw("yaw", cafe.counterYaw);
  counter.Optional("queuePoints", cafe.counterQueuePoints, 1, MaxQueuePoints);
  StageReader table = in.Object("hotChocoTable");
  cafe.hotChocoTablePosition = table.Point("position");
  // Read before the station, whose index may be derived from it.
  cafe.hotChocoTableIndex = table.Count("index", 0, MaxTableIndex + 1);
  StageReader station = in.Object("station");
  cafe.stationPosition = station.Point("position");
  if (station.Has("chocolate")) cafe.machineChocolate = station.Enum<ChocoType>("chocolate");
  cafe.shelfPoint = station.Point("shelfPoint");
  // Without its own index the station takes the one after the hot-chocolate table: a table on 4
  // puts the station on 5. A file that wants the station on the lower index has to write it out.
  cafe.machineTableIndex = station.Has("index") ? station.Count("index", 0, MaxTableIndex) : cafe.hotChocoTableIndex + 1;
  // The text makes the list mandatory: leaving out "tables" or writing an empty list is reported
  // with it.
  for (StageReader& entry : in.Objects("tables", "a cafe needs at least one table")) {
    CafeTableLayout layout;
    layout.position = entry.Point("position");
    entry.OptionalYaw("yaw", layout.yaw);
    cafe.tables.push_back(layout);
  }
  cafe.trashBinPosition = in.Point("trashBin");
  // Without "levels" the three lists in cafe.stat keep the defaults of CafeLayout.
  if (in.Has("levels")) {
    StageReader levels = in.Object("levels");
    cafe.stat.tableTimerTimePerCup = levels.Levels("cupSeconds", 0.1f, MaxSeconds);
    cafe.stat.tipCount = levels.Levels("tipNotes", 0, MaxTipNotes);
    cafe.stat.tipPrice = levels.Levels("tipMoney", 0, MaxPrice);
  }
  return cafe;
}

// Turns a list of objects into a vector in file order, which matters because messages name entries
// by position. Since no whenEmpty text is passed, a list that is left out gives an empty vector
// and no message.
template <typename T, typename Read>
std::vector<T> ReadList(StageReader& in, std::string_view field, Read read) {
  std::vector<T> list;
  // Each entry is a named reference because the Read functions take a StageReader& and could not
  // bind a temporary.
  for (StageReader& entry : in.Objects(field)) list.push_back(read(entry));
  return list;
}

}  // namespace

// Always returns a definition, even from a faulty file, with fallbacks where fields were refused.
// The caller has to look at errors before building anything from it.
StageDefinition ReadStageDefinition(const Engine::JsonAsset& asset, Engine::AssetErrors& errors) {
  StageReader in(Engine::AssetReader(asset, errors), errors);
  StageDefinition stage;
  // Kept in the definition because StageCheck and CheckStageList put it in their messages, long
  // after the reader is gone.
  stage.file = in.Raw().Label();
  stage.name = in.Raw().String("name");
  // Zero gets through here; CheckStageDefinition, which knows the number of tables, is the one
  // that asks for at least 1.
  stage.startTableCount = in.Count("startTableCount", 0, MaxTableIndex + 1);
  // One more than the highest order, since the check allows the value just past the last coin
  // place.
  stage.stageUIOpenOrder = in.Count("stageUIOpenOrder", 0, MaxOrder + 1);
  if (in.Has("camera")) {
    // Named first, because ReadCamera takes a non-const reference. The other nested objects are
    // handled in the same way.
    StageReader camera = in.Object("camera");
    stage.camera = ReadCamera(camera);
  }
  // Asked for without a Has test, as are exit, spawner and staff, while camera, tutorial,
  // stagePopup and cafe may be left out.
  StageReader player = in.Object("player");
  stage.player.position = player.Point("position");
  player.OptionalColour("color", stage.player.bodyColor);
  // May be 0, which the capacity check in StageCheck::Staff leaves alone.
  player.Optional("handSlots", stage.player.handSlotCount, 0, MaxHandSlots);

  stage.areas = ReadList<StageArea>(in, "areas", ReadArea);
  stage.floors = ReadList<StageFloor>(in, "floors", ReadFloor);
  stage.walls = ReadList<StageWall>(in, "walls", ReadWall);
  stage.doors = ReadList<VolumeLayout>(in, "doors", ReadVolume);
  stage.stockRooms = ReadList<StageStockRoom>(in, "stockRooms", ReadStockRoom);
  stage.shelves = ReadList<StageShelf>(in, "shelves", ReadShelf);
  stage.tables = ReadList<TableLayout>(in, "tables", ReadTable);
  stage.counters = ReadList<CounterLayout>(in, "counters", ReadCounter);
  stage.offices = ReadList<StageOffice>(in, "offices", ReadOffice);
  stage.coinPlaces = ReadList<StageCoinPlace>(in, "coinPlaces", ReadCoinPlace);

  StageReader exit = in.Object("exit");
  stage.exitPoint = exit.Point("position");
  // Without a size the exit keeps the 2 by 1 m of StageDefinition.
  if (exit.Has("size")) stage.exitSize = exit.Size("size");
  StageReader spawner = in.Object("spawner");
  stage.spawner.position = spawner.Point("position");
  StageReader staff = in.Object("staff");
  stage.staff = ReadStaff(staff);
  // The one list at this level that must not be empty. Whether the floors make a navigable whole
  // is judged later by StageCheck::Navigation.
  for (StageReader& floor : in.Objects("navigation", "a stage needs at least one walkable floor")) {
    stage.navigation.push_back({floor.Point("center"), floor.Size("size")});
  }
  if (in.Has("tutorial")) {
    StageReader tutorial = in.Object("tutorial");
    stage.tutorial = ReadTutorial(tutorial);
  }
  // If it is left out, the popup has no slots, and CheckStageList reports that as too few, since
  // each stage needs one.
  if (in.Has("stagePopup")) {
    StageReader popup = in.Object("stagePopup");
    stage.stagePopup = ReadStagePopup(popup);
  }
  if (in.Has("cafe")) {
    StageReader cafe = in.Object("cafe");
    // Assigning engages the optional. Its presence is what makes StageCheck reserve two more table
    // indices and accept cafe places.
    stage.cafe = ReadCafe(cafe);
  }
  return stage;
}

}  // namespace Tavrin
