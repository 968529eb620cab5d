/*
 * Assembles one playable stage in code: layout structs are filled with positions, prices and
 * types, and each is handed to a builder that creates the objects in the scene. The managers come
 * first, because tables, the exit point and the flow links are written into them along the way.
 * The tutorial comes after the player, the camera rig and the first coin place, since it holds on
 * to all three. Walls, floors, pads and navigation areas are separate sets of numbers that must
 * agree, so moving one usually means moving another. GameStages lists the stage by name with the
 * function that builds it.
 */
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/agents/AgentBody.h"
#include "game/agents/AgentBuilders.h"
#include "game/agents/StaffBuilders.h"
#include "game/floor/CounterBuilders.h"
#include "game/floor/DisplayBuilders.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/DoorBuilder.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/Shelf.h"
#include "game/floor/StorageFloorFootHold.h"
#include "game/floor/StorageTrigger.h"
#include "game/floor/Table.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceBuilder.h"
#include "game/flow/Office.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/CameraMover.h"
#include "game/player/CameraRigBuilder.h"
#include "game/player/JoyStick.h"
#include "game/player/JoystickUiBuilder.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/stages/GameStages.h"
#include "game/stages/StageKit.h"
#include "game/tutorial/TutorialBuilder.h"
#include "game/ui/InGameMainPanel.h"
#include "game/ui/OfficePopupBuilders.h"
#include "game/ui/PopupBuilders.h"
#include "game/ui/SettingPopupBuilders.h"
#include "game/ui/StagePopups.h"

namespace Tavrin {

namespace {

constexpr Engine::Color kShopFloor = Engine::Color::FromHex(0xF6E9D4);
constexpr Engine::Color kStockFloor = Engine::Color::FromHex(0xE3D2BA);
constexpr Engine::Color kWall = Engine::Color::FromHex(0xF2C7B8);
constexpr Engine::Color kWallBack = Engine::Color::FromHex(0xD9A99A);
constexpr float kWallHeight = 1.0f;
// Outer wall centres lie half of this outside the floor edge: 10 + 0.15 = 10.15, so the inner
// faces are flush with x -10 and 10.
constexpr float kWallThickness = 0.3f;

void BuildWalls(Engine::Scene& scene) {
  // Positions are box centres, so half the height puts the foot of a wall at y 0.
  const float h = kWallHeight * 0.5f;
  // Outer walls of the shop (z 0..16) and the stock room (z 16..26), x -10..10.
  BuildWall(scene, "WallLeft", {-10.15f, h, 13.0f}, {kWallThickness, kWallHeight, 26.3f}, kWallBack);
  // Length 26.3 around z 13 runs from -0.15 to 26.15, the centre lines of the front and far walls,
  // which closes the corners.
  BuildWall(scene, "WallRight", {10.15f, h, 13.0f}, {kWallThickness, kWallHeight, 26.3f}, kWallBack);
  // 20.6 is the 20 wide floor plus a wall thickness at either end, so this wall reaches the outer
  // faces of the side walls.
  BuildWall(scene, "WallFar", {0.0f, h, 26.15f}, {20.6f, kWallHeight, kWallThickness}, kWallBack);
  // The front, with the entrance from x -1.5 to 1.5.
  BuildWall(scene, "WallFrontLeft", {-5.75f, h, -0.15f}, {8.5f, kWallHeight, kWallThickness}, kWall);
  // 5.75 - 4.25 = 1.5 is the entrance's edge and 5.75 + 4.25 = 10 the side wall's inner face. A
  // wider entrance needs both centre and length changed.
  BuildWall(scene, "WallFrontRight", {5.75f, h, -0.15f}, {8.5f, kWallHeight, kWallThickness}, kWall);
  // Between shop and stock room, with the doorway from x -6 to -4.
  BuildWall(scene, "WallStockLeft", {-8.0f, h, 16.0f}, {4.0f, kWallHeight, kWallThickness}, kWall);
  // Spans x -4 to 10. The doorway it leaves must match the narrow navigation area at x -5, z 16,
  // or agents cannot pass between the rooms.
  BuildWall(scene, "WallStockRight", {3.0f, h, 16.0f}, {14.0f, kWallHeight, kWallThickness}, kWall);
}

// The stock room floor covers x -10 to 0 and z 16 to 26, the same rectangle as its navigation
// area.
void BuildStockRoom(Engine::Scene& scene) {
  BuildFloor(scene, {-5.0f, 0.005f, 21.0f}, {10.0f, 10.0f}, kStockFloor);
  Engine::GameObject& room = scene.CreateGameObject("StockRoomVolume");
  room.GetTransform().SetPosition({-5.0f, 0.5f, 21.0f});
  auto& volume = room.AddComponent<Engine::BoxCollider>();
  // 0.2 smaller than the floor on each side: the volume starts at z 16.2, just past the doorway
  // wall's inner face at 16.15.
  volume.SetSize({9.6f, 1.0f, 9.6f});
  // As a solid box it would fill the room and bar the way to the shelves.
  volume.SetIsTrigger(true);
  room.AddComponent<StorageTrigger>();

  // The pad lies on the doorway's centre line, x -5, and 1.6 behind the wall.
  FootHoldLayout cartPad;
  cartPad.name = "CartPad";
  cartPad.position = {-5.0f, 0.0f, 17.6f};
  cartPad.ringColor = Engine::Color::FromHex(0xBFD8F2);
  BuildFootHold<StorageFloorFootHold>(scene, cartPad);
}

/// An office kiosk (hidden until its coin place is bought) with its pad in front.
void BuildOffice(Engine::Scene& scene, const char* name, OfficeType type, Engine::Vector3 position,
                 Engine::Color color, CoinPlaceLayout place) {
  Engine::GameObject& office = scene.CreateGameObject(name);
  office.GetTransform().SetPosition(position);
  // The body's centre is offset by half its height and half its depth, so position marks the foot
  // of its front face and the kiosk extends towards +z. The top slab spans y 1.10 to 1.22 and so
  // rests on the 1.1 high body.
  office.AddComponent<Engine::MeshRenderer>(Engine::MeshBuilder::Compose(
      "Kiosk", {{Engine::MeshBuilder::RoundedBox({2.2f, 1.1f, 1.2f}, 0.08f, 1, color), {0, 0.55f, 0.6f}},
                {Engine::MeshBuilder::RoundedBox({2.4f, 0.12f, 1.4f}, 0.04f, 1, Engine::Color::FromHex(0xFFF4E2)),
                 {0, 1.16f, 0.6f}}}));
  auto& officeComponent = office.AddComponent<Office>();
  OfficeFootHoldLayout pad;
  pad.name = std::string(name) + "Pad";
  pad.type = type;
  // In front means towards -z: an office at z 13.5 gets its pad at 12.3, between the kiosk and the
  // coin place at z 11.
  pad.position = position + Engine::Vector3{0.0f, 0.0f, -1.2f};
  BuildOfficeFootHold(scene, pad, &office.GetTransform());
  // The office goes into the layout before the coin place is built, and the built place is then
  // stored in the office, so each can reach the other. place is a by-value parameter, so the
  // caller's layout stays unchanged.
  place.office = &office;
  officeComponent.coinPlace = BuildCoinPlace(scene, place).place;
}

}  // namespace

void BuildStarterStage(Engine::Scene& scene) {
  Engine::Application& app = scene.App();
  StageManagers managers = BuildStageManagers(scene);
  BuildLight(scene);
  BuildFloor(scene, {0.0f, 0.0f, 8.0f}, {20.0f, 16.0f}, kShopFloor);
  BuildWalls(scene);
  BuildFloor(scene, {0.0f, -0.01f, -2.5f}, {10.0f, 4.0f}, Engine::Color::FromHex(0xD8D2C8));  // The street.
  BuildStockRoom(scene);

  RegisterMoneyTemplate(app.Templates());
  RegisterShoppingBagTemplate(app.Templates());

  // Tables 0 (open at start) and 1, and their shelves in the stock room.
  const struct {
    ChocoType kind;
    int32_t index;
    Engine::Vector3 table;
    Engine::Vector3 shelf;
  } goods[] = {
      {ChocoType::Dulcett, 0, {-4.0f, 0.0f, 8.0f}, {-8.0f, 0.0f, 24.5f}},
      {ChocoType::Glimms, 1, {3.0f, 0.0f, 8.0f}, {-4.0f, 0.0f, 24.5f}},
  };
  // Tables are appended in row order, so rows must stay sorted by index for a table's slot in
  // data.tables to follow its index.
  for (const auto& entry : goods) {
    TableLayout table;
    table.name = "Table" + std::to_string(entry.index);
    table.targetData = entry.kind;
    table.index = entry.index;
    table.position = entry.table;
    managers.data.tables.emplace_back(BuildTable(scene, table).table);
    ShelfLayout shelf;
    shelf.name = "Shelf" + std::to_string(entry.index);
    shelf.targetData = entry.kind;
    shelf.position = entry.shelf;
    // Puts the pad of a shelf at z 24.5 on z 23.1; the tutorial's shelfPad repeats that result.
    shelf.padOffset = {0.0f, 0.0f, -1.4f};
    BuildShelf(scene, shelf);
  }

  CounterLayout counter;
  counter.type = CounterType::Dulcett;
  counter.position = {-6.5f, 0.0f, 3.0f};
  counter.yawDegrees = 90.0f;
  BuildCounter(scene, counter);

  CoinPlaceLayout counterPlace;
  counterPlace.name = "CoinPlaceCounter";
  counterPlace.type = CoinPlaceType::Counter;
  counterPlace.counterType = CounterType::Dulcett;
  counterPlace.position = {-4.0f, 0.0f, 3.0f};
  counterPlace.price = 10;
  // The order values run 1 counter, 2 table, 3 player office, 4 staff office. They are independent
  // of the sequence in which this function builds the places.
  counterPlace.order = 1;
  counterPlace.isCameraMove = true;
  // Kept because the last tutorial point watches this coin place.
  CoinPlace& firstPlace = BuildCoinPlace(scene, counterPlace).place;

  CoinPlaceLayout playerOffice;
  playerOffice.name = "CoinPlacePlayerOffice";
  playerOffice.type = CoinPlaceType::Offfice;
  playerOffice.position = {-7.5f, 0.0f, 11.0f};
  playerOffice.price = 50;
  playerOffice.order = 3;
  playerOffice.isCameraMove = true;
  BuildOffice(scene, "PlayerOffice", OfficeType::PlayerUpdgrade, {-7.5f, 0.0f, 13.5f}, Engine::Color::FromHex(0x7FB3E6),
              playerOffice);

  CoinPlaceLayout staffOffice;
  staffOffice.name = "CoinPlaceStaffOffice";
  staffOffice.type = CoinPlaceType::Offfice;
  staffOffice.position = {7.5f, 0.0f, 11.0f};
  staffOffice.price = 200;
  staffOffice.order = 4;
  staffOffice.isCameraMove = true;
  BuildOffice(scene, "StaffOffice", OfficeType::StaffUpgrade, {7.5f, 0.0f, 13.5f}, Engine::Color::FromHex(0x9CCB7A),
              staffOffice);

  StaffManagerLayout staff;
  staff.position = {7.5f, 0.0f, 10.0f};
  // Three spots one unit apart, centred on the manager's own position.
  staff.spawnPositions = {{6.5f, 0.0f, 10.0f}, {7.5f, 0.0f, 10.0f}, {8.5f, 0.0f, 10.0f}};
  staff.vendorWaitPoints = {{VendorType::Dulcett, {-5.0f, 0.0f, 25.0f}}};
  RegisterStaffTemplates(app);
  BuildStaffManager(scene, staff);

  CoinPlaceLayout tablePlace;
  // The layout names no table. It stands 2.5 in front of table 1, the one that startTableCount
  // leaves closed.
  tablePlace.name = "CoinPlaceTable1";
  tablePlace.type = CoinPlaceType::CreateTable;
  tablePlace.position = {3.0f, 0.0f, 5.5f};
  tablePlace.price = 30;
  tablePlace.order = 2;
  BuildCoinPlace(scene, tablePlace);

  // Customers come in from the street and leave through the exit volume outside the door.
  Engine::GameObject& exit = scene.CreateGameObject("ExitPoint");
  exit.GetTransform().SetPosition({0.0f, 0.0f, -3.8f});
  managers.data.exitPoint = exit.GetTransform();
  VolumeLayout exitVolume;
  exitVolume.name = "Exit";
  // Must stay around exitPoint, so that a customer who walks to that point ends up inside the
  // volume. Its far edge, z -4.3, is still within the street's navigation area, which ends at
  // -4.5.
  exitVolume.position = {0.0f, 0.0f, -3.8f};
  exitVolume.size = {2.0f, 1.0f};
  BuildExit(scene, exitVolume);
  BuildCustomerTemplate(app.Templates());
  CustomerSpawnerLayout spawner;
  // On the street to the left of the entrance, so customers have to walk round the front wall to
  // get in.
  spawner.position = {-4.0f, 0.0f, -1.2f};
  BuildCustomerSpawner(scene, spawner);

  PlayerLook look;
  look.position = {0.0f, 0.0f, 5.0f};
  PlayerController& player = BuildPlayer(scene, look);
  player.GetGameObject().SetLayer(PlayerLayer);
  CameraRigLook view;
  view.distance = 21.0f;  // The shop's width fits a portrait window.
  CameraRig rig = BuildCameraRig(scene, &player.GetTransform(), view);
  JoystickUi joystick = BuildJoystickUi(scene);
  PopupLayer popups = BuildPopupController(scene);
  StagePopupLayout stages;
  stages.stages = {{"Stage 1", 0, false}, {"Stage 2", 3000, true}};
  AddStagePopups(popups, stages);

  // The first steps, guided: the road of one item, then the first coin place.
  TutorialLayout tutorial;
  // These repeat the pad positions of shelf 0 and table 0 by hand: 24.5 - 1.4 = 23.1 and 8 - 1.4 =
  // 6.6. Change them when the shelf or the table moves.
  const Engine::Vector3 shelfPad{-8.0f, 0.0f, 23.1f};
  const Engine::Vector3 tablePad{-4.0f, 0.0f, 6.6f};
  // The first two points share a place but end differently: the first on coming within 2 m (4.0 is
  // the squared reach), the second on full hands. The last one passes the coin place's own node,
  // so its position value goes unused.
  tutorial.points = {
      {TutorialType::Move, nullptr, shelfPad, nullptr, 4.0f, "Go to the shelf at the back"},
      {TutorialType::OnHand, nullptr, shelfPad, nullptr, 1.0f, "Stand on the pad to pick up"},
      {TutorialType::Give, nullptr, tablePad, nullptr, 1.0f, "Bring them to the table"},
      {TutorialType::Coinplace, &firstPlace, firstPlace.GetTransform().Position(), &firstPlace.GetTransform(), 1.0f,
       "Pay here to open the counter"},
  };
  BuildTutorial(scene, tutorial, &rig.mover, &player);

  // The flow manager was created before the camera, joystick and panel existed, so its links are
  // filled in here.
  managers.flow.cameraMover = rig.mover;
  managers.flow.joyStick = joystick.joyStick;
  managers.flow.mainPanel = BuildMainPanel(scene);
  managers.flow.startTableCount = 1;
  // One more than the highest coin place order above, 4.
  managers.flow.stageUIOpenOrder = 5;

  // Agents walk the shop and the stock room; walls are cut out of the mesh.
  scene.CreateGameObject("Navigation").AddComponent<StageNavigation>().floors = {
      {{0.0f, 0.0f, 8.0f}, {20.0f, 16.0f}},
      {{-5.0f, 0.0f, 21.0f}, {10.0f, 10.0f}},
      {{-5.0f, 0.0f, 16.0f}, {2.0f, 0.6f}},
      {{0.0f, 0.0f, -2.1f}, {10.0f, 4.8f}}};  // The street, reaching into the doorway.
}

// Holds the function itself, so listing a stage builds nothing; a further stage is a further row.
std::vector<StageScene> GameStages() { return {{"Stage1", BuildStarterStage}}; }

}  // namespace Tavrin
