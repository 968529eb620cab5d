/*
 * Turns a stage definition into a filled scene, one group of objects after another. The definition
 * links its parts by name, so the steps record what they build in a shared StageIndex and later
 * steps look it up there. This fixes the order: areas come first as parents, then walls, goods and
 * the cafe, then the coin places that refer to them, and the tutorial after all of these. Tables
 * and the exit point go to the data manager along the way, while the flow manager is wired near
 * the end, once the camera, joystick and panel exist.
 */
#include "game/stages/StageSceneBuilder.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/agents/AgentBody.h"
#include "game/agents/AgentBuilders.h"
#include "game/agents/StaffBuilders.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/DoorBuilder.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/Shelf.h"
#include "game/floor/StorageFloorFootHold.h"
#include "game/floor/StorageTrigger.h"
#include "game/floor/Table.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/flow/Office.h"
#include "game/player/CameraMover.h"
#include "game/player/JoyStick.h"
#include "game/player/JoystickUiBuilder.h"
#include "game/player/PlayerController.h"
#include "game/stages/StageDefinition.h"
#include "game/stages/StageKit.h"
#include "game/tutorial/TutorialBuilder.h"
#include "game/ui/InGameMainPanel.h"
#include "game/ui/OfficePopupBuilders.h"
#include "game/ui/PopupBuilders.h"
#include "game/ui/StagePopups.h"

namespace Tavrin {

namespace {

/// What the pieces of a stage are called by, for the coin places and the tutorial.
struct StageIndex {
  // The maps hold plain pointers and own nothing. The index is a local of BuildStageScene, so it
  // lasts only as long as the build.
  std::map<std::string, Engine::Transform*, std::less<>> areas;
  std::map<std::string, Engine::GameObject*, std::less<>> walls;
  std::map<std::string, Engine::GameObject*, std::less<>> offices;
  // These point into builtCounters below, not at scene objects, so that vector must not reallocate
  // once an entry is recorded.
  std::map<std::string, BuiltCounter*, std::less<>> counters;
  std::map<std::string, CoinPlace*, std::less<>> coinPlaces;
  std::map<std::string, Engine::Transform*, std::less<>> pads;  ///< Shelves' and tables' pads by their names.
  std::vector<BuiltCounter> builtCounters;
  // Stays null in a stage without a cafe.
  Engine::GameObject* cafeStation = nullptr;  ///< The CafeMachine place's station.

  // An unknown name gives null, which the builders take as no parent. Using find keeps the method
  // const and adds no empty entry, as operator[] would.
  Engine::Transform* Area(const std::string& name) const {
    const auto found = areas.find(name);
    return found == areas.end() ? nullptr : found->second;
  }
};

// Must run before the other steps, which look their parents up by area name. Hidden areas are left
// active here and switched off at the end of BuildStageScene.
void BuildAreas(Engine::Scene& scene, const StageDefinition& stage, StageIndex& index) {
  for (const StageArea& area : stage.areas) {
    Engine::GameObject& root = scene.CreateGameObject("Area_" + area.name);
    index.areas[area.name] = &root.GetTransform();
  }
}

void BuildRooms(Engine::Scene& scene, const StageDefinition& stage, StageIndex& index) {
  for (const StageFloor& floor : stage.floors) {
    BuildFloor(scene, floor.center, floor.size, floor.color, index.Area(floor.area));
  }
  for (const StageWall& wall : stage.walls) {
    Engine::GameObject& built = BuildWall(scene, wall.name, wall.center, wall.size, wall.color, index.Area(wall.area));
    index.walls[wall.name] = &built;
  }
  for (const VolumeLayout& door : stage.doors) BuildDoor(scene, door);
  for (const StageStockRoom& room : stage.stockRooms) {
    Engine::GameObject& volume = scene.CreateGameObject(room.name, index.Area(room.area));
    // The height is fixed: with its centre at 0.5 and a height of 1, the volume reaches from 0 to
    // 1, whatever height the room's centre has.
    volume.GetTransform().SetPosition({room.center.x, 0.5f, room.center.z});
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    // The volume ends 0.2 m inside the room on each side, so a 6 m room gets a 5.6 m trigger and
    // standing right at the edge does not count as being in the room.
    box.SetSize({room.size.x - 0.4f, 1.0f, room.size.y - 0.4f});
    // Without this the box would be a solid body filling the room.
    box.SetIsTrigger(true);
    volume.AddComponent<StorageTrigger>();
    FootHoldLayout cartPad;
    cartPad.name = room.name + "CartPad";
    cartPad.position = room.cartPad;
    cartPad.size = room.cartPadSize;
    cartPad.ringColor = Engine::Color::FromHex(0xBFD8F2);
    BuildFootHold<StorageFloorFootHold>(scene, cartPad, index.Area(room.area));
  }
}

/// The rooms that grow into the store: their ground marks the player as inside, and their markers
/// pop up while the player is there.
void BuildGrowingRooms(Engine::Scene& scene, const StageDefinition& stage, const StageIndex& index) {
  for (const StageArea& area : stage.areas) {
    // An area without ground does not grow, so its markers are not built either.
    if (!area.ground) continue;
    Engine::Transform* root = index.Area(area.name);
    std::vector<Engine::Transform*> markers;
    for (const StageMarker& marker : area.markers) {
      markers.push_back(
          &BuildBlock(scene, marker.name, marker.position, marker.size, marker.color, root).GetTransform());
    }
    // The ground and the scaler get the same centre and size, so being inside and seeing the
    // markers go by the same rectangle.
    BuildOfficeGround(scene, {area.name + "Ground", area.ground->center, area.ground->size}, root);
    BuildAreaScaler(scene, {area.name + "Scaler", area.ground->center, area.ground->size}, markers, root);
  }
}

// Tables are appended to the data manager in the order of the file, and BuildCafeArea adds its own
// after them, so the two must run in this order.
void BuildGoods(Engine::Scene& scene, const StageDefinition& stage, StageManagers& managers, StageIndex& index) {
  for (const StageShelf& shelf : stage.shelves) {
    BuiltShelf built = BuildShelf(scene, shelf.layout, index.Area(shelf.area));
    index.pads[shelf.layout.name] = &built.pad.GetTransform();
  }
  for (const TableLayout& table : stage.tables) {
    BuiltTable built = BuildTable(scene, table);
    managers.data.tables.emplace_back(built.table);
    index.pads[table.name] = &built.pad.GetTransform();
  }
  // The index keeps the address of each element as it is added. Without the reserve, a later
  // push_back could move the vector's storage and leave the earlier addresses dangling.
  index.builtCounters.reserve(stage.counters.size());
  for (const CounterLayout& counter : stage.counters) {
    index.builtCounters.push_back(BuildCounter(scene, counter));
    index.counters[counter.name] = &index.builtCounters.back();
    // A tutorial shows a counter by where the player serves, and its money pad by "<name>Money".
    index.pads[counter.name] = &index.builtCounters.back().counterPad.GetTransform();
    index.pads[MoneyPadTarget(counter.name)] = &index.builtCounters.back().moneyPad.GetTransform();
  }
}

/// The cafe: its hot-chocolate table and the station's place follow the stage's tables.
void BuildCafeArea(Engine::Scene& scene, const StageDefinition& stage, StageManagers& managers, StageIndex& index) {
  if (!stage.cafe) return;
  BuiltCafe cafe = BuildCafe(scene, *stage.cafe, index.Area(stage.cafe->area));
  // With six stage tables at positions 0 to 5, the hot-chocolate table lands at 6 and the
  // machine's table at 7. Swapping these two lines would swap those positions.
  managers.data.tables.emplace_back(cafe.hotChocoTable.table);
  managers.data.tables.emplace_back(cafe.machineTable);
  index.cafeStation = &cafe.station;
  // The cafe's pads are recorded under fixed target names, not names from the file, so a tutorial
  // point reaches them by those constants.
  index.pads[std::string(CafeCounterTarget)] = &cafe.counter.counterPad.GetTransform();
  index.pads[MoneyPadTarget(CafeCounterTarget)] = &cafe.counter.moneyPad.GetTransform();
  index.pads[std::string(CafeTableTarget)] = &cafe.hotChocoTable.pad.GetTransform();
}

/// An office kiosk (hidden until its coin place is bought) with its pad in front.
Engine::GameObject& BuildOfficeKiosk(Engine::Scene& scene, const StageOffice& office) {
  Engine::GameObject& kiosk = scene.CreateGameObject(office.name);
  kiosk.GetTransform().SetPosition(office.position);
  // The body is 1.1 high and centred at 0.55, so it stands on the ground. The top is 0.12 thick
  // and centred at 1.16, so it rests exactly on the body at 1.1 and juts out 0.1 on each side. The
  // shift of 0.6 in z puts the kiosk's origin at the edge of the body, not in its middle.
  kiosk.AddComponent<Engine::MeshRenderer>(Engine::MeshBuilder::Compose(
      "Kiosk", {{Engine::MeshBuilder::RoundedBox({2.2f, 1.1f, 1.2f}, 0.08f, 1, office.color), {0, 0.55f, 0.6f}},
                {Engine::MeshBuilder::RoundedBox({2.4f, 0.12f, 1.4f}, 0.04f, 1, Engine::Color::FromHex(0xFFF4E2)),
                 {0, 1.16f, 0.6f}}}));
  // BuildCoinPlaces fetches this component from the kiosk to link it to its coin place, so it has
  // to be here before then.
  kiosk.AddComponent<Office>();
  OfficeFootHoldLayout pad;
  pad.name = office.name + "Pad";
  pad.type = office.type;
  // The offset is added to the kiosk's position, so the layout holds a place in the stage even
  // though the pad becomes a child of the kiosk.
  pad.position = office.position + office.padOffset;
  BuildOfficeFootHold(scene, pad, &kiosk.GetTransform());
  return kiosk;
}

// Offices are built first so that the coin places can find them by name. A link whose name is not
// found is skipped, and the layout keeps what it had in that field.
void BuildCoinPlaces(Engine::Scene& scene, const StageDefinition& stage, StageIndex& index) {
  for (const StageOffice& office : stage.offices) index.offices[office.name] = &BuildOfficeKiosk(scene, office);
  for (const StageCoinPlace& entry : stage.coinPlaces) {
    // A copy, because the definition is const and the pointers filled in below belong to this
    // scene alone.
    CoinPlaceLayout layout = entry.layout;
    if (const auto office = index.offices.find(entry.office); office != index.offices.end()) {
      layout.office = office->second;
    }
    if (const auto counter = index.counters.find(entry.casherAt); counter != index.counters.end()) {
      layout.casherPos = &counter->second->counterPad.GetTransform();
    }
    if (const auto wall = index.walls.find(entry.wall); wall != index.walls.end()) {
      layout.wall = wall->second;
    }
    if (Engine::Transform* area = index.Area(entry.newMap)) layout.newMap = &area->GetGameObject();
    // This needs BuildCafeArea to have run already, as the station is recorded there.
    if (layout.type == CoinPlaceType::CafeMachine) layout.machineParent = index.cafeStation;
    CoinPlace& place = BuildCoinPlace(scene, layout).place;
    index.coinPlaces[layout.name] = &place;
    // The link runs both ways: the place got its office through the layout, and the office can
    // learn of its place only now that it exists.
    if (layout.office) layout.office->GetComponent<Office>()->coinPlace = place;
  }
}

void BuildStreetAndStaff(Engine::Scene& scene, const StageDefinition& stage, StageManagers& managers) {
  Engine::Application& app = scene.App();
  Engine::GameObject& exitPoint = scene.CreateGameObject("ExitPoint");
  exitPoint.GetTransform().SetPosition(stage.exitPoint);
  // One position serves two uses: the transform kept by the data manager, and the centre of the
  // exit volume built below.
  managers.data.exitPoint = exitPoint.GetTransform();
  VolumeLayout exit;
  exit.name = "Exit";
  exit.position = stage.exitPoint;
  exit.size = stage.exitSize;
  BuildExit(scene, exit);
  BuildCustomerTemplate(app.Templates());
  BuildCustomerSpawner(scene, stage.spawner);
  RegisterStaffTemplates(app);
  BuildStaffManager(scene, stage.staff);
}

// Resolves each point's target to a position in the built scene. Positions are read once, here, so
// the objects must already stand where they belong.
TutorialLayout MakeTutorial(Engine::Scene& scene, const StageDefinition& stage, const StageIndex& index) {
  TutorialLayout tutorial;
  tutorial.textShowTime = stage.tutorial.textShowTime;
  tutorial.moveCameraDuration = stage.tutorial.moveCameraDuration;
  tutorial.delay = stage.tutorial.delay;
  for (const StageTutorialPoint& point : stage.tutorial.points) {
    TutorialPointLayout layout;
    layout.type = point.type;
    layout.distance = point.distance;
    layout.text = point.text;
    // Coin places are searched before pads, so a name found in both means the coin place. Only a
    // coin place also fills in the node and the place itself; a pad gives just its position.
    if (const auto place = index.coinPlaces.find(point.target); place != index.coinPlaces.end()) {
      layout.coinPlace = place->second;
      layout.node = &place->second->GetTransform();
      layout.position = layout.node->Position();
    } else if (const auto pad = index.pads.find(point.target); pad != index.pads.end()) {
      layout.position = pad->second->Position();
    } else {
      // The point is still added after the error, with its position left at the default, so the
      // points keep their number and order.
      Engine::Log::Error("{0}: the tutorial point '{1}' shows nothing in the scene {2}", stage.file, point.target,
                         scene.Name());
    }
    tutorial.points.push_back(std::move(layout));
  }
  return tutorial;
}

}  // namespace

// Builds everything in one call. The managers come first because the later steps write into them.
void BuildStageScene(Engine::Scene& scene, const StageDefinition& stage) {
  Engine::Application& app = scene.App();
  StageManagers managers = BuildStageManagers(scene);
  BuildLight(scene);
  RegisterMoneyTemplate(app.Templates());
  RegisterShoppingBagTemplate(app.Templates());

  StageIndex index;
  BuildAreas(scene, stage, index);
  BuildRooms(scene, stage, index);
  BuildGrowingRooms(scene, stage, index);
  BuildGoods(scene, stage, managers, index);
  BuildCafeArea(scene, stage, managers, index);
  BuildCoinPlaces(scene, stage, index);
  BuildStreetAndStaff(scene, stage, managers);

  PlayerController& player = BuildPlayer(scene, stage.player);
  player.GetGameObject().SetLayer(PlayerLayer);
  // The same floors go to the navigation component below, so the player and the agents share one
  // idea of where the ground is.
  player.walkableFloors = stage.navigation;
  // The rig takes the player's transform, so the player has to be built before it.
  CameraRig rig = BuildCameraRig(scene, &player.GetTransform(), stage.camera.look);
  rig.mover.cameraMoveEase = stage.camera.moveEase;
  rig.mover.cameraBackEase = stage.camera.backEase;
  rig.mover.delay = stage.camera.delay;
  JoystickUi joystick = BuildJoystickUi(scene);
  PopupLayer popups = BuildPopupController(scene);
  AddStagePopups(popups, stage.stagePopup);
  // Needs the finished index as well as the camera mover and the player, so it cannot move up. A
  // stage without tutorial points gets no tutorial objects at all.
  if (!stage.tutorial.points.empty()) BuildTutorial(scene, MakeTutorial(scene, stage, index), &rig.mover, &player);

  managers.flow.cameraMover = rig.mover;
  managers.flow.joyStick = joystick.joyStick;
  managers.flow.mainPanel = BuildMainPanel(scene);
  managers.flow.startTableCount = stage.startTableCount;
  managers.flow.stageUIOpenOrder = stage.stageUIOpenOrder;

  scene.CreateGameObject("Navigation").AddComponent<StageNavigation>().floors = stage.navigation;

  // Hidden areas are switched off last, so everything inside them was built like the rest.
  for (const StageArea& area : stage.areas) {
    // BuildAreas made an entry for every area of the stage, so this lookup cannot insert a null
    // one.
    if (area.hidden) index.areas[area.name]->GetGameObject().SetActive(false);
  }
}

}  // namespace Tavrin
