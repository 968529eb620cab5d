/*
 * Creates the pieces a stage scene is put together from: the managers' object, floor, wall and
 * furniture meshes, the sun and the overlay panel. The builders are free functions that keep no
 * state between calls; they create objects in the given scene, and all but the light's return
 * references for the caller to wire up. A wall is a plain block with a body and a navigation
 * obstacle added. The navigation component acts later than the builders: it hands over its floors
 * when it starts, so they must be filled in by then.
 */
#include "game/stages/StageKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/InputManager.h"
#include "game/shell/DeviceSettings.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ObjectPool.h"
#include "game/stages/PoolWarmer.h"
#include "game/ui/InGameMainPanel.h"
#include "game/ui/OfficeWidgets.h"
#include "game/ui/PopupStyle.h"

namespace Tavrin {

// The floors are read here and not when the component is added, so a builder can add the component
// first and assign its floors afterwards.
void StageNavigation::Start() {
  // Built over the next frames, so the stage's first frame stays short; agents wait for it.
  GetScene().Service<Engine::NavigationWorld>().StartBuildFromScene(floors);
}

// Only the data and flow managers are returned, because the stage builder fills in their fields as
// the scene grows. Both references point at components of the object made here.
StageManagers BuildStageManagers(Engine::Scene& scene) {
  Engine::GameObject& managers = scene.CreateGameObject("StageManagers");
  managers.AddComponent<InputManager>();
  auto& data = managers.AddComponent<InGameDataManager>();
  auto& flow = managers.AddComponent<InGameFlowManager>();
  // As many again of a key's copies when it runs dry: a growing need (the money on the piles, the
  // customers of more tables) makes new objects a few times, and steady play none.
  managers.AddComponent<ObjectPool>().spareShare = 1.0f;
  managers.AddComponent<PoolWarmer>();
  managers.AddComponent<RoutineRunner>();
  managers.AddComponent<EffectManager>();
  return {data, flow};
}

namespace {

/// Tiles along a side of a floor: about 2 m each, and at most 64, so that a huge floor gets big
/// tiles instead of millions of them.
int32_t TileCount(float length) {
  // A 40 m side gives 20 tiles of 2 m. A 200 m side would give 100, so it is held at 64 tiles of
  // 3.125 m each.
  constexpr float tile = 2.0f;
  constexpr float mostTiles = 64.0f;
  const float count = std::round(length / tile);
  // A side under 1 m rounds to zero tiles, and BuildFloor divides by this count, so the result
  // must be at least 1. The negated test also catches NaN, for which every ordered comparison is
  // false.
  if (!(count >= 1.0f)) return 1;  // Also a length that is not a number.
  // The cap comes before the cast, since converting a float too large for int32_t is undefined.
  return static_cast<int32_t>(std::min(count, mostTiles));
}

}  // namespace

Engine::GameObject& BuildFloor(Engine::Scene& scene, Engine::Vector3 center, Engine::Vector2 size, Engine::Color color,
                               Engine::Transform* parent) {
  Engine::GameObject& floor = scene.CreateGameObject("Floor", parent);
  floor.GetTransform().SetPosition(center);
  std::vector<Engine::MeshPart> tiles;
  // A checker of slightly different tiles reads as a tiled floor from the stage camera.
  const int32_t columns = TileCount(size.x);
  const int32_t rows = TileCount(size.y);
  // The tile size is worked back from the whole count, so the tiles fill the floor exactly. A 5 m
  // side rounds to 3 tiles of about 1.67 m, with no gap or overhang at the edge.
  const Engine::Vector2 tile{size.x / static_cast<float>(columns), size.y / static_cast<float>(rows)};
  // One plane serves all tiles, as they share one size; the place and the shade are given with
  // each part.
  auto plain = Engine::MeshBuilder::Plane(tile.x, tile.y);
  tiles.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      // Tiles that share a side differ by one in row + column, so they get different shades.
      const float shade = (row + column) % 2 == 0 ? 1.0f : 0.94f;
      // Tile centres are relative to the floor object's origin, which is the middle of the floor.
      // At 4 m wide with two columns they lie at x = -1 and x = 1; the 0.5 moves from a tile's
      // edge to its centre.
      tiles.push_back({plain,
                       {-size.x * 0.5f + tile.x * (static_cast<float>(column) + 0.5f), 0.0f,
                        -size.y * 0.5f + tile.y * (static_cast<float>(row) + 0.5f)},
                       {},
                       Engine::Vector3::One(),
                       Engine::Color(color.r * shade, color.g * shade, color.b * shade)});
    }
  }
  floor.AddComponent<Engine::MeshRenderer>(Engine::MeshBuilder::Compose("Floor", tiles));
  return floor;
}

Engine::GameObject& BuildWall(Engine::Scene& scene, std::string name, Engine::Vector3 center, Engine::Vector3 size,
                              Engine::Color color, Engine::Transform* parent) {
  Engine::GameObject& wall = BuildBlock(scene, std::move(name), center, size, color, parent);
  // The body takes the full size of the box, so its corners are square where the drawn ones are
  // rounded by 0.05.
  wall.AddComponent<Engine::BoxCollider>().SetSize(size);
  wall.AddComponent<Engine::NavObstacle>();
  return wall;
}

// The centre is the middle of the box, not its foot: a block 1 m high standing on ground at height
// 0 needs a centre height of 0.5.
Engine::GameObject& BuildBlock(Engine::Scene& scene, std::string name, Engine::Vector3 center, Engine::Vector3 size,
                               Engine::Color color, Engine::Transform* parent) {
  Engine::GameObject& block = scene.CreateGameObject(std::move(name), parent);
  block.GetTransform().SetPosition(center);
  block.AddComponent<Engine::MeshRenderer>(Engine::MeshBuilder::RoundedBox(size, 0.05f, 1, color));
  return block;
}

void BuildLight(Engine::Scene& scene) {
  Engine::GameObject& sun = scene.CreateGameObject("Sun");
  sun.GetTransform().SetEulerAngles({55.0f, 30.0f, 0.0f});
  sun.AddComponent<Engine::DirectionalLight>();
}

InGameMainPanel& BuildMainPanel(Engine::Scene& scene) {
  using namespace PopupStyle;
  Engine::RectTransform& root = Engine::RectTransform::Create(scene, "MainPanel");
  root.GetGameObject().AddComponent<Engine::Canvas>(Engine::CanvasRenderMode::ScreenSpaceOverlay).SetSortingOrder(10);
  auto& panel = root.GetGameObject().AddComponent<InGameMainPanel>();

  // Money counter: a rounded pill at the top middle with a coin.
  Engine::RectTransform& counter = AddElement(scene, "Money", root.GetTransform(), {0.5f, 1.0f}, {0.0f, -110.0f},
                                              {440.0f, 120.0f});
  // The radius is half the counter's height of 120, which makes both ends full half circles.
  counter.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::RoundedRectangle(60.0f),
                                                      Engine::Color(0.16f, 0.09f, 0.05f, 0.75f));
  Engine::RectTransform& coin = AddElement(scene, "Coin", counter.GetTransform(), {0.0f, 0.5f}, {70.0f, 0.0f},
                                           {86.0f, 86.0f});
  coin.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::Circle(), Engine::Color::FromHex(0xF6C445));
  AddLabel(coin, "Mark", "$", 60.0f, Engine::Color::FromHex(0xA86B12), {0.5f, 0.5f}, {0.0f, 0.0f}, {86.0f, 86.0f});
  panel.moneyCountText = AddLabel(counter, "Amount", "0", 72.0f, Engine::Color::White(), {0.5f, 0.5f}, {40.0f, 0.0f},
                                  {300.0f, 110.0f});
  panel.uiEffectObj = counter.GetGameObject();

  // Settings (top-left) and next stage (top-right).
  Engine::RectTransform& settings = AddElement(scene, "Settings", root.GetTransform(), {0.0f, 1.0f}, {100.0f, -110.0f},
                                               {130.0f, 130.0f});
  settings.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::Circle(), Engine::Color::FromHex(0x8A5A3C));
  panel.settingButton = settings.GetGameObject().AddComponent<Engine::Button>();
  AddLabel(settings, "Gear", "=", 80.0f, Engine::Color::White(), {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
  // The button must be stored in the panel before this line, which dereferences that field.
  OfficeWidgets::AddPressFeedback(*panel.settingButton);

  // The next-stage button pops in by its own scale, so press feedback shrinks only its visual.
  Engine::RectTransform& next = AddElement(scene, "NextStage", root.GetTransform(), {1.0f, 1.0f}, {-110.0f, -110.0f},
                                           {150.0f, 130.0f});
  panel.nextStageButton = next.GetGameObject().AddComponent<Engine::Button>();
  // The background, arrow and red dot all hang under this child, so a press shrinks them together
  // while the scale of the button object itself stays free for the pop-in.
  Engine::RectTransform& nextVisual = AddStretched(scene, "Visual", next.GetTransform());
  nextVisual.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::RoundedRectangle(40.0f),
                                                         Engine::Color::FromHex(0x5DBB4A));
  AddLabel(nextVisual, "Arrow", ">>", 64.0f, Engine::Color::White(), {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 130.0f});
  OfficeWidgets::AddPressFeedback(*panel.nextStageButton, &nextVisual.GetTransform());
  Engine::RectTransform& dot = AddElement(scene, "RedDot", nextVisual.GetTransform(), {1.0f, 1.0f}, {-10.0f, -10.0f},
                                          {44.0f, 44.0f});
  panel.redDot = dot.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::Circle(), Engine::Color::FromHex(0xE5533D));
  return panel;
}

}  // namespace Tavrin
