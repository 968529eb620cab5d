#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "game/floor/CounterBuilders.h"
#include "game/floor/DisplayBuilders.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/Shelf.h"
#include "game/floor/StorageFloorFootHold.h"
#include "game/floor/StorageTrigger.h"
#include "game/floor/Table.h"
#include "game/flow/CoinPlaceBuilder.h"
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
#include "game/ui/InGameMainPanel.h"
#include "game/ui/PopupBuilders.h"

namespace Tavrin {

namespace {

constexpr Engine::Color kShopFloor = Engine::Color::FromHex(0xF6E9D4);
constexpr Engine::Color kStockFloor = Engine::Color::FromHex(0xE3D2BA);
constexpr Engine::Color kWall = Engine::Color::FromHex(0xF2C7B8);
constexpr Engine::Color kWallBack = Engine::Color::FromHex(0xD9A99A);
constexpr float kWallHeight = 1.0f;
constexpr float kWallThickness = 0.3f;

void BuildWalls(Engine::Scene& scene) {
  const float h = kWallHeight * 0.5f;
  // Outer walls of the shop (z 0..16) and the stock room (z 16..26), x -10..10.
  BuildWall(scene, "WallLeft", {-10.15f, h, 13.0f}, {kWallThickness, kWallHeight, 26.3f}, kWallBack);
  BuildWall(scene, "WallRight", {10.15f, h, 13.0f}, {kWallThickness, kWallHeight, 26.3f}, kWallBack);
  BuildWall(scene, "WallFar", {0.0f, h, 26.15f}, {20.6f, kWallHeight, kWallThickness}, kWallBack);
  // The front, with the entrance from x -1.5 to 1.5.
  BuildWall(scene, "WallFrontLeft", {-5.75f, h, -0.15f}, {8.5f, kWallHeight, kWallThickness}, kWall);
  BuildWall(scene, "WallFrontRight", {5.75f, h, -0.15f}, {8.5f, kWallHeight, kWallThickness}, kWall);
  // Between shop and stock room, with the doorway from x -6 to -4.
  BuildWall(scene, "WallStockLeft", {-8.0f, h, 16.0f}, {4.0f, kWallHeight, kWallThickness}, kWall);
  BuildWall(scene, "WallStockRight", {3.0f, h, 16.0f}, {14.0f, kWallHeight, kWallThickness}, kWall);
}

void BuildStockRoom(Engine::Scene& scene) {
  BuildFloor(scene, {-5.0f, 0.005f, 21.0f}, {10.0f, 10.0f}, kStockFloor);
  Engine::GameObject& room = scene.CreateGameObject("StockRoomVolume");
  room.GetTransform().SetPosition({-5.0f, 0.5f, 21.0f});
  auto& volume = room.AddComponent<Engine::BoxCollider>();
  volume.SetSize({9.6f, 1.0f, 9.6f});
  volume.SetIsTrigger(true);
  room.AddComponent<StorageTrigger>();

  FootHoldLayout cartPad;
  cartPad.name = "CartPad";
  cartPad.position = {-5.0f, 0.0f, 17.6f};
  cartPad.ringColor = Engine::Color::FromHex(0xBFD8F2);
  BuildFootHold<StorageFloorFootHold>(scene, cartPad);
}

}  // namespace

void BuildStarterStage(Engine::Scene& scene) {
  Engine::Application& app = scene.App();
  StageManagers managers = BuildStageManagers(scene);
  BuildLight(scene);
  BuildFloor(scene, {0.0f, 0.0f, 8.0f}, {20.0f, 16.0f}, kShopFloor);
  BuildWalls(scene);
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
  counterPlace.order = 1;
  counterPlace.isCameraMove = true;
  BuildCoinPlace(scene, counterPlace);

  CoinPlaceLayout tablePlace;
  tablePlace.name = "CoinPlaceTable1";
  tablePlace.type = CoinPlaceType::CreateTable;
  tablePlace.position = {3.0f, 0.0f, 5.5f};
  tablePlace.price = 30;
  tablePlace.order = 2;
  BuildCoinPlace(scene, tablePlace);

  Engine::GameObject& exit = scene.CreateGameObject("ExitPoint");
  exit.GetTransform().SetPosition({0.0f, 0.0f, -1.5f});
  managers.data.exitPoint = exit.GetTransform();

  PlayerLook look;
  look.position = {0.0f, 0.0f, 5.0f};
  PlayerController& player = BuildPlayer(scene, look);
  CameraRigLook view;
  view.distance = 21.0f;  // The shop's width fits a portrait window.
  CameraRig rig = BuildCameraRig(scene, &player.GetTransform(), view);
  JoystickUi joystick = BuildJoystickUi(scene);
  BuildPopupController(scene);

  managers.flow.cameraMover = rig.mover;
  managers.flow.joyStick = joystick.joyStick;
  managers.flow.mainPanel = BuildMainPanel(scene);
  managers.flow.startTableCount = 1;
  managers.flow.stageUIOpenOrder = 3;
}

std::vector<StageScene> GameStages() { return {{"Stage1", BuildStarterStage}}; }

}  // namespace Tavrin
