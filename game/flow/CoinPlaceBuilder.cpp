#include "game/flow/CoinPlaceBuilder.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/floor/CounterBuilders.h"
#include "game/floor/FloorBuilders.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceFootHold.h"

namespace Tavrin {

namespace {

constexpr float kLabelPixels = 200.0f;   ///< Label width in canvas units. [px]
constexpr float kLabelMetres = 1.2f;     ///< Label width in the world. [m]
constexpr float kSpotHeight = 0.02f;     ///< [m]
/// Height of the price label: seen from the stage camera it floats clear above the spot and its
/// ring (lower, it lies across the ring's far edge), under a tutorial arrow over the place. [m]
constexpr float kLabelHeight = 1.6f;
constexpr Engine::Color kSpotColor = Engine::Color::FromHex(0x2E3B4E);
constexpr Engine::Color kFillColor = Engine::Color::FromHex(0xF2C94C);

Engine::GameObject& AddMesh(Engine::Scene& scene, std::string name, Engine::Transform& parent, Engine::MeshPtr mesh,
                            Engine::Color color, Engine::Vector3 localPosition) {
  Engine::GameObject& object = scene.CreateChild(std::move(name), parent, localPosition);
  object.AddComponent<Engine::MeshRenderer>(std::move(mesh), Engine::Material{color, Engine::Color::Black(), false});
  return object;
}

/// The fill bar: a pivot on the spot's near edge turned so that its local y runs across the spot;
/// the quad under it spans 0..1 of that axis, so scaling the pivot's y fills the spot from the edge.
Engine::GameObject& AddFill(Engine::Scene& scene, Engine::Transform& parent, float size) {
  Engine::GameObject& pivot = scene.CreateGameObject("Fill", &parent);
  Engine::Transform& transform = pivot.GetTransform();
  transform.SetLocalPosition({0.0f, 2.0f * kSpotHeight, -0.5f * size});
  transform.SetLocalRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  transform.SetLocalScale({1.0f, 0.0f, 1.0f});
  AddMesh(scene, "FillQuad", transform, Engine::MeshBuilder::Box({size * 0.9f, size, kSpotHeight}), kFillColor,
          {0.0f, 0.5f * size, 0.0f});
  return pivot;
}

Engine::Text& AddLabel(Engine::Scene& scene, Engine::Transform& parent, Engine::Vector3 eulerAngles) {
  Engine::RectTransform& root = Engine::RectTransform::Create(scene, "Label", &parent);
  root.SetSizeDelta({kLabelPixels, kLabelPixels * 0.4f});
  Engine::Transform& transform = root.GetTransform();
  transform.SetLocalPosition({0.0f, kLabelHeight, 0.0f});
  transform.SetRotation(Engine::Quaternion::Euler(eulerAngles));
  const float metresPerPixel = kLabelMetres / kLabelPixels;
  transform.SetLocalScale({metresPerPixel, metresPerPixel, metresPerPixel});
  root.GetGameObject().AddComponent<Engine::Canvas>(Engine::CanvasRenderMode::WorldSpace);
  Engine::RectTransform& textRect = Engine::RectTransform::Create(scene, "CountText", &transform);
  textRect.SetSizeDelta({kLabelPixels, kLabelPixels * 0.4f});
  auto& text = textRect.GetGameObject().AddComponent<Engine::Text>("0", 64.0f);
  text.SetBold(true);
  return text;
}

/// The four type icons (none shown until the place picks its own): a coin, a cashier, a level-up
/// arrow and a flag.
std::array<Engine::GameObject*, 4> AddIcons(Engine::Scene& scene, Engine::Transform& parent) {
  Engine::GameObject& icons = scene.CreateGameObject("Icons", &parent);
  Engine::Transform& transform = icons.GetTransform();
  transform.SetLocalPosition({0.0f, 0.35f, 0.0f});
  std::array<Engine::GameObject*, 4> made{
      &AddMesh(scene, "Coin", transform, Engine::MeshBuilder::Cylinder(0.25f, 0.05f, 16), kFillColor, {}),
      &AddMesh(scene, "Cashier", transform, Engine::MeshBuilder::Capsule(0.14f, 0.5f, 10),
               Engine::Color::FromHex(0x56CCF2), {}),
      &AddMesh(scene, "LevelUp", transform, Engine::MeshBuilder::Cone(0.2f, 0.35f, 12),
               Engine::Color::FromHex(0x6FCF97), {}),
      &AddMesh(scene, "NewMap", transform, Engine::MeshBuilder::Box({0.35f, 0.25f, 0.03f}),
               Engine::Color::FromHex(0xEB5757), {})};
  for (Engine::GameObject* icon : made) icon->SetActive(false);
  return made;
}

}  // namespace

BuiltCoinPlace BuildCoinPlace(Engine::Scene& scene, const CoinPlaceLayout& layout, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::GameObject& object = scene.CreateGameObject(layout.name, parent);
  Engine::Transform& transform = object.GetTransform();
  transform.SetPosition(layout.position);
  auto& place = object.AddComponent<CoinPlace>();
  place.type = layout.type;
  place.needMoneyCount = layout.price;
  place.order = layout.order;
  place.isCameraMove = layout.isCameraMove;
  place.counterType = layout.counterType;
  place.targetTableIndex = layout.targetTableIndex;
  place.office = layout.office;
  place.casherPos = layout.casherPos;
  place.machineParent = layout.machineParent;
  place.wall = layout.wall;
  place.newMap = layout.newMap;

  AddMesh(scene, "Spot", transform, Engine::MeshBuilder::Box({layout.size, kSpotHeight, layout.size}), kSpotColor,
          {0.0f, 0.5f * kSpotHeight, 0.0f});
  place.fill = AddFill(scene, transform, layout.size);
  place.countText = AddLabel(scene, transform, layout.labelEulerAngles);
  for (Engine::GameObject* icon : AddIcons(scene, transform)) place.icons.emplace_back(icon);

  FootHoldLayout padLayout;
  padLayout.name = "CoinPlaceFootHold";
  padLayout.position = layout.position;
  padLayout.size = {layout.size, layout.size};
  padLayout.startDelayTime = layout.padStartDelay;
  padLayout.invokeDelayTime = layout.padInterval;
  padLayout.ringColor = kFillColor;
  auto& pad = BuildFootHold<CoinPlaceFootHold>(scene, padLayout, &transform);
  pad.coinPlace = place;
  pad.moneyTemplate = &RegisterMoneyTemplate(app.Templates());
  pad.easeMode = layout.noteEase;
  app.EndConstruction();
  return {place, pad};
}

}  // namespace Tavrin
