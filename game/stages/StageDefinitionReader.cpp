#include "game/stages/StageDefinitionReader.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/assets/AssetReader.h"

namespace Tavrin {

namespace {

/// Typed reads of the stage file's shapes on top of AssetReader: points and sizes as arrays,
/// colours as "RRGGBB" texts, names of enumerations and eases, and optional fields.
class StageReader {
 public:
  explicit StageReader(Engine::AssetReader reader) : reader(std::move(reader)) {}

  Engine::AssetReader& Raw() { return reader; }
  bool Has(std::string_view field) const { return reader.Has(field); }

  Engine::Vector3 Point(std::string_view field) {
    const std::vector<float> values = reader.Floats(field);
    if (values.size() != 3) {
      if (reader.Has(field)) reader.Fail(field, "expected three numbers [x, y, z]");
      return {};
    }
    return {values[0], values[1], values[2]};
  }
  Engine::Vector2 Size(std::string_view field) {
    const std::vector<float> values = reader.Floats(field);
    if (values.size() != 2 || values[0] <= 0.0f || values[1] <= 0.0f) {
      if (reader.Has(field)) reader.Fail(field, "expected two positive numbers [width, depth]");
      return {1.0f, 1.0f};
    }
    return {values[0], values[1]};
  }
  Engine::Vector3 Box(std::string_view field) {
    const Engine::Vector3 size = Point(field);
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) reader.Fail(field, "every side must be positive");
    return size;
  }
  Engine::Color Colour(std::string_view field) {
    const std::string text = reader.String(field);
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(text.c_str(), &end, 16);
    if (text.size() != 6 || end != text.c_str() + text.size()) {
      if (reader.Has(field)) reader.Fail(field, fmt::format("expected a colour as RRGGBB, found '{0}'", text));
      return Engine::Color::White();
    }
    return Engine::Color::FromHex(static_cast<uint32_t>(rgb));
  }
  template <typename E>
  E Enum(std::string_view field) {
    const std::string name = reader.String(field);
    if (const auto value = EnumFromString<E>(name)) return *value;
    if (reader.Has(field)) reader.Fail(field, fmt::format("unknown name '{0}'", name));
    return E{};
  }
  Engine::Ease EaseField(std::string_view field) {
    const std::string name = reader.String(field);
    if (const auto ease = Engine::EaseFromName(name)) return *ease;
    if (reader.Has(field)) reader.Fail(field, fmt::format("unknown ease '{0}'", name));
    return Engine::Ease::Linear;
  }
  /// A whole number that must be at least minimum.
  int32_t Count(std::string_view field, int32_t minimum) {
    const int32_t value = reader.Int(field);
    if (value < minimum) reader.Fail(field, fmt::format("must be at least {0}, not {1}", minimum, value));
    return value < minimum ? minimum : value;
  }

  // Optional fields keep the value they were given when absent.
  void Optional(std::string_view field, float& value) {
    if (Has(field)) value = reader.Float(field);
  }
  void Optional(std::string_view field, int32_t& value, int32_t minimum) {
    if (Has(field)) value = Count(field, minimum);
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

  StageReader Object(std::string_view field) { return StageReader(reader.Object(field)); }
  std::vector<StageReader> Objects(std::string_view field) {
    std::vector<StageReader> list;
    if (!Has(field)) return list;  // Every list of the file may be left out.
    for (Engine::AssetReader& element : reader.Objects(field)) list.emplace_back(std::move(element));
    return list;
  }

 private:
  Engine::AssetReader reader;
};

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
    area.ground = StageAreaGround{ground.Point("center"), ground.Size("size")};
  }
  for (StageReader& marker : in.Objects("markers")) area.markers.push_back(ReadMarker(marker));
  return area;
}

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

VolumeLayout ReadVolume(StageReader& in) {
  VolumeLayout volume;
  volume.name = in.Raw().String("name");
  volume.position = in.Point("position");
  volume.size = in.Size("size");
  in.Optional("yaw", volume.yawDegrees);
  return volume;
}

StageStockRoom ReadStockRoom(StageReader& in) {
  StageStockRoom room;
  room.name = in.Raw().String("name");
  in.Optional("area", room.area);
  room.center = in.Point("center");
  room.size = in.Size("size");
  room.cartPad = in.Point("cartPad");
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
  in.Optional("columns", shelf.layout.columns, 1);
  in.Optional("layers", shelf.layout.layers, 1);
  return shelf;
}

TableLayout ReadTable(StageReader& in) {
  TableLayout table;
  table.name = in.Raw().String("name");
  table.targetData = in.Enum<ChocoType>("kind");
  table.index = in.Count("index", 0);
  table.position = in.Point("position");
  in.OptionalPoint("padOffset", table.padOffset);
  in.Optional("customerSpots", table.customerSpots, 0);
  return table;
}

CounterLayout ReadCounter(StageReader& in) {
  CounterLayout counter;
  counter.name = in.Raw().String("name");
  counter.type = in.Enum<CounterType>("type");
  counter.position = in.Point("position");
  in.Optional("yaw", counter.yawDegrees);
  in.Optional("queuePoints", counter.queuePoints, 1);
  in.Optional("queueSpacing", counter.queueSpacing);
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
  CoinPlaceLayout& layout = place.layout;
  layout.name = in.Raw().String("name");
  layout.order = in.Count("order", 0);
  layout.type = in.Enum<CoinPlaceType>("type");
  layout.price = in.Count("price", 1);
  layout.position = in.Point("position");
  in.Optional("cameraMove", layout.isCameraMove);
  if (in.Has("counterType")) layout.counterType = in.Enum<CounterType>("counterType");
  in.Optional("targetTableIndex", layout.targetTableIndex, 0);
  in.Optional("padStartDelay", layout.padStartDelay);
  in.Optional("padInterval", layout.padInterval);
  in.Optional("office", place.office);
  in.Optional("casherAt", place.casherAt);
  in.Optional("wall", place.wall);
  in.Optional("newMap", place.newMap);
  return place;
}

StageTutorial ReadTutorial(StageReader& in) {
  StageTutorial tutorial;
  in.Optional("textShowTime", tutorial.textShowTime);
  in.Optional("moveCameraDuration", tutorial.moveCameraDuration);
  in.Optional("delay", tutorial.delay);
  for (StageReader& entry : in.Objects("points")) {
    StageTutorialPoint point;
    point.type = entry.Enum<TutorialType>("type");
    point.target = entry.Raw().String("target");
    entry.Optional("distance", point.distance);
    point.text = entry.Raw().String("text");
    tutorial.points.push_back(std::move(point));
  }
  return tutorial;
}

StageCamera ReadCamera(StageReader& in) {
  StageCamera camera;
  in.Optional("angle", camera.look.angle);
  in.Optional("distance", camera.look.distance);
  in.Optional("fieldOfView", camera.look.fieldOfView);
  in.OptionalPoint("startOffset", camera.look.startOffset);
  if (in.Has("moveEase")) camera.moveEase = in.EaseField("moveEase");
  if (in.Has("backEase")) camera.backEase = in.EaseField("backEase");
  in.Optional("delay", camera.delay);
  return camera;
}

StaffManagerLayout ReadStaff(StageReader& in) {
  StaffManagerLayout staff;
  staff.position = in.Point("position");
  const std::vector<float> spots = in.Raw().Floats("spawnPositions");
  if (spots.size() % 3 != 0) in.Raw().Fail("spawnPositions", "expected x, y, z triples");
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
    slot.openPrice = entry.Count("openPrice", 0);
    entry.Optional("comingSoon", slot.isComingSoon);
    entry.Optional("caption", slot.caption);
    popup.stages.push_back(std::move(slot));
  }
  return popup;
}

/// A list of numbers for each table level, at least one.
template <typename T>
std::vector<T> ReadLevels(StageReader& in, std::string_view field, T minimum) {
  std::vector<T> levels;
  for (const float value : in.Raw().Floats(field)) levels.push_back(static_cast<T>(value));
  if (levels.empty() && in.Has(field)) in.Raw().Fail(field, "needs a value for the first level at least");
  for (const T value : levels) {
    if (value < minimum) in.Raw().Fail(field, fmt::format("every level's value must be at least {0}", minimum));
  }
  return levels;
}

CafeLayout ReadCafe(StageReader& in) {
  CafeLayout cafe;
  in.Optional("area", cafe.area);
  StageReader counter = in.Object("counter");
  cafe.counterPosition = counter.Point("position");
  counter.Optional("yaw", cafe.counterYaw);
  counter.Optional("queuePoints", cafe.counterQueuePoints, 1);
  StageReader table = in.Object("hotChocoTable");
  cafe.hotChocoTablePosition = table.Point("position");
  cafe.hotChocoTableIndex = table.Count("index", 0);
  StageReader station = in.Object("station");
  cafe.stationPosition = station.Point("position");
  if (station.Has("chocolate")) cafe.machineChocolate = station.Enum<ChocoType>("chocolate");
  cafe.shelfPoint = station.Point("shelfPoint");
  cafe.machineTableIndex = station.Has("index") ? station.Count("index", 0) : cafe.hotChocoTableIndex + 1;
  for (StageReader& entry : in.Objects("tables")) {
    CafeTableLayout layout;
    layout.position = entry.Point("position");
    entry.Optional("yaw", layout.yaw);
    cafe.tables.push_back(layout);
  }
  if (cafe.tables.empty()) in.Raw().Fail("tables", "a cafe needs at least one table");
  cafe.trashBinPosition = in.Point("trashBin");
  if (in.Has("levels")) {
    StageReader levels = in.Object("levels");
    cafe.stat.tableTimerTimePerCup = ReadLevels<float>(levels, "cupSeconds", 0.1f);
    cafe.stat.tipCount = ReadLevels<int32_t>(levels, "tipNotes", 0);
    cafe.stat.tipPrice = ReadLevels<int32_t>(levels, "tipMoney", 0);
  }
  return cafe;
}

template <typename T, typename Read>
std::vector<T> ReadList(StageReader& in, std::string_view field, Read read) {
  std::vector<T> list;
  for (StageReader& entry : in.Objects(field)) list.push_back(read(entry));
  return list;
}

/// The optional pace of a spawner; every interval above 0, the shortening not below 0.
void ReadSpawnerPace(StageReader& in, CustomerSpawnerLayout& spawner) {
  const auto seconds = [&in](std::string_view field, float& value, bool zeroAllowed) {
    in.Optional(field, value);
    if (value < 0.0f || (!zeroAllowed && value == 0.0f)) {
      in.Raw().Fail(field, fmt::format("must be {0} 0, not {1}", zeroAllowed ? "at least" : "above", value));
    }
  };
  seconds("interval", spawner.interval, false);
  seconds("intervalPerTable", spawner.intervalPerTable, true);
  seconds("shortestInterval", spawner.shortestInterval, false);
  in.Optional("customersPerTable", spawner.customersPerTable, 1);
  in.Optional("mostItemsPerCustomer", spawner.mostItemsPerCustomer, 1);
}

}  // namespace

StageDefinition ReadStageDefinition(const Engine::JsonAsset& asset, Engine::AssetErrors& errors) {
  StageReader in{Engine::AssetReader(asset, errors)};
  StageDefinition stage;
  stage.file = in.Raw().Label();
  stage.name = in.Raw().String("name");
  stage.startTableCount = in.Count("startTableCount", 0);
  stage.stageUIOpenOrder = in.Count("stageUIOpenOrder", 0);
  in.Optional("targetMinutes", stage.targetMinutes);
  if (!(stage.targetMinutes > 0.0f)) {
    in.Raw().Fail("targetMinutes", fmt::format("must be above 0, not {0}", stage.targetMinutes));
  }
  if (in.Has("camera")) {
    StageReader camera = in.Object("camera");
    stage.camera = ReadCamera(camera);
  }
  StageReader player = in.Object("player");
  stage.player.position = player.Point("position");
  player.OptionalColour("color", stage.player.bodyColor);
  player.Optional("handSlots", stage.player.handSlotCount, 0);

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
  if (exit.Has("size")) stage.exitSize = exit.Size("size");
  StageReader spawner = in.Object("spawner");
  stage.spawner.position = spawner.Point("position");
  ReadSpawnerPace(spawner, stage.spawner);
  StageReader staff = in.Object("staff");
  stage.staff = ReadStaff(staff);
  for (StageReader& floor : in.Objects("navigation")) stage.navigation.push_back({floor.Point("center"), floor.Size("size")});
  if (stage.navigation.empty()) in.Raw().Fail("navigation", "a stage needs at least one walkable floor");
  if (in.Has("tutorial")) {
    StageReader tutorial = in.Object("tutorial");
    stage.tutorial = ReadTutorial(tutorial);
  }
  if (in.Has("stagePopup")) {
    StageReader popup = in.Object("stagePopup");
    stage.stagePopup = ReadStagePopup(popup);
  }
  if (in.Has("cafe")) {
    StageReader cafe = in.Object("cafe");
    stage.cafe = ReadCafe(cafe);
  }
  return stage;
}

}  // namespace Tavrin
