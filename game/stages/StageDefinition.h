#pragma once
// A stage as authored data (assets/Stages/<name>.json): everything its scene builder places, with
// the names that tie the pieces together (a coin place names the office it reveals, the counter
// whose cashier it hires, the wall and area it opens). Read by ReadStageDefinition, checked by
// CheckStageDefinition, built by BuildStageScene.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/tween/Ease.h"
#include "game/agents/AgentBuilders.h"
#include "game/agents/StaffBuilders.h"
#include "game/cafe/CafeBuilders.h"
#include "game/data/Enumerations.h"
#include "game/floor/CounterBuilders.h"
#include "game/floor/DisplayBuilders.h"
#include "game/floor/DoorBuilder.h"
#include "game/flow/CoinPlaceBuilder.h"
#include "game/player/CameraRigBuilder.h"
#include "game/player/PlayerBuilder.h"
#include "game/ui/SettingPopupBuilders.h"

namespace Tavrin {

/// Pieces may belong to an area: a root object that a NewMap coin place reveals. An empty name
/// is the stage itself.
struct StageFloor {
  std::string area;
  Engine::Vector3 center;
  Engine::Vector2 size;  ///< Width (x) by depth (z). [m]
  Engine::Color color;
};

struct StageWall {
  std::string name;
  std::string area;
  Engine::Vector3 center;
  Engine::Vector3 size;  ///< [m]
  Engine::Color color;
};

/// A sign or arrow of an area that pops up while the player is in the area.
struct StageMarker {
  std::string name;
  Engine::Vector3 position;  ///< Centre of the block. [m]
  Engine::Vector3 size;      ///< [m]
  Engine::Color color;
};

/// The floor of a room that grows into the store: the player counts as inside the room while on
/// it (doors swing away from it), and the room's markers pop up meanwhile.
struct StageAreaGround {
  Engine::Vector3 center;
  Engine::Vector2 size;  ///< Width (x) by depth (z). [m]
};

/// An area hidden until its NewMap coin place is bought (or shown from the start).
struct StageArea {
  std::string name;
  bool hidden = true;
  std::optional<StageAreaGround> ground;
  std::vector<StageMarker> markers;  ///< Only with a ground; the first one shown pops.
};

/// The stock room's floor (the cart appears on it) and the pad that brings the cart out.
struct StageStockRoom {
  std::string name;
  std::string area;
  Engine::Vector3 center;
  Engine::Vector2 size;                     ///< [m]
  Engine::Vector3 cartPad;                  ///< Centre of the floor pad that brings the cart out.
  Engine::Vector2 cartPadSize{1.6f, 1.6f};  ///< [m]
};

struct StageShelf {
  std::string area;
  ShelfLayout layout;
};

struct StageOffice {
  std::string name;
  OfficeType type = OfficeType::PlayerUpdgrade;
  Engine::Vector3 position;
  Engine::Vector3 padOffset{0.0f, 0.0f, -1.2f};  ///< The office's pad, from the office. [m]
  Engine::Color color;
};

struct StageCoinPlace {
  CoinPlaceLayout layout;
  // Names of the unlock's targets (empty when the type needs none).
  std::string office;    ///< Offfice: a StageOffice.
  std::string casherAt;  ///< HireCasher: a counter; the cashier stands on its counter pad.
  std::string wall;      ///< NewMap: a StageWall.
  std::string newMap;    ///< NewMap: a StageArea.
};

/// The names a tutorial point shows a counter's money pad and the cafe's pieces by.
inline std::string MoneyPadTarget(std::string_view counter) { return std::string(counter) + "Money"; }
inline constexpr std::string_view CafeCounterTarget = "CafeCounter";
inline constexpr std::string_view CafeTableTarget = "HotChocoDisplayTable";

struct StageTutorialPoint {
  TutorialType type = TutorialType::Move;
  /// What the point shows, by name: a coin place, a shelf (its pad), a table (its pad), a counter
  /// (where the player serves) or "<counter>Money" (the counter's money pad); in a stage with a
  /// cafe also "CafeCounter", "CafeCounterMoney" and "HotChocoDisplayTable".
  std::string target;
  float distance = 1.0f;  ///< Move points: the squared reach. [m^2]
  std::string text;
};

struct StageTutorial {
  std::vector<StageTutorialPoint> points;
  float textShowTime = 3.0f;        ///< [s]
  float moveCameraDuration = 1.2f;  ///< [s]
  float delay = 0.6f;               ///< [s]
};

struct StageCamera {
  CameraRigLook look;
  Engine::Ease moveEase = Engine::Ease::InOutSine;
  Engine::Ease backEase = Engine::Ease::InOutSine;
  float delay = 0.3f;  ///< [s]
};

struct StageDefinition {
  std::string name;  ///< The scene's name ("Stage1").
  std::string file;  ///< Where it was read from, for messages.
  int32_t startTableCount = 1;
  int32_t stageUIOpenOrder = 0;
  StageCamera camera;
  PlayerLook player;
  std::vector<StageArea> areas;
  std::vector<StageFloor> floors;
  std::vector<StageWall> walls;
  std::vector<VolumeLayout> doors;
  std::vector<StageStockRoom> stockRooms;
  std::vector<StageShelf> shelves;
  std::vector<TableLayout> tables;
  std::vector<CounterLayout> counters;
  std::vector<StageOffice> offices;
  std::vector<StageCoinPlace> coinPlaces;
  Engine::Vector3 exitPoint;
  Engine::Vector2 exitSize{2.0f, 1.0f};
  CustomerSpawnerLayout spawner;
  StaffManagerLayout staff;
  std::vector<Engine::NavFloor> navigation;  ///< Where agents walk.
  StageTutorial tutorial;
  StagePopupLayout stagePopup;
  /// The hot-chocolate cafe, when the stage has one: its display-table indices follow the
  /// stage's tables, its coin places follow the others.
  std::optional<CafeLayout> cafe;
};

}  // namespace Tavrin
