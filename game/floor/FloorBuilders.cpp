/*
 * Assembles floor objects from plain layout structs. FinishFootHold and FinishStorage complete an
 * object whose pad or storage component the header's templates have just added, and they count on
 * the construction batch those templates hold open: fields are filled in after AddComponent, yet
 * before any Awake. FinishStorage takes its places from StoragePlacePosition and hands the
 * indicator to BuildChocoPointer, which opens a batch of its own because it can also be called
 * alone. Item templates work differently: only a builder function is registered, and it makes the
 * object when it is run.
 */
#include "game/floor/FloorBuilders.h"

#include "game/data/Const.h"

#include <algorithm>
#include <utility>

#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/floor/ChocoPointer.h"
#include "game/floor/FootHoldGlow.h"
#include "game/floor/InteractionObjectBase.h"

namespace Tavrin {

namespace {

constexpr float kVolumeHeight = 0.2f;     ///< Height of a pad's volume (art only). [m]
constexpr float kRingHeight = 0.03f;      ///< Thickness of a pad's floor ring. [m]
constexpr float kFramedPadSize = 3.0f;    ///< Pads this wide and deep are outlined, not ringed. [m]
constexpr float kFrameWidth = 0.15f;      ///< Width of that outline. [m]
constexpr float kPointerPixels = 100.0f;  ///< Indicator size in canvas units. [px]
constexpr float kPointerMetres = 0.8f;    ///< Indicator size in the world. [m]

/// A flat ring: a light rim around a darker inner disc that stands a hair higher.
Engine::MeshPtr RingMesh(float radius, Engine::Color color) {
  // The disc is the rim colour at 55% brightness. It covers 78% of the radius, so a 0.8 m ring
  // shows a rim about 0.18 m wide. Its top lies at 0.036 m against the rim's 0.03 m; at equal
  // heights the two faces would coincide and flicker.
  const Engine::Color inner(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f);
  return Engine::MeshBuilder::Compose(
      "FootHoldRing", {Engine::MeshPart{Engine::MeshBuilder::Cylinder(radius, kRingHeight, 32),
                                        {0, kRingHeight * 0.5f, 0},
                                        {},
                                        Engine::Vector3::One(),
                                        color},
                       Engine::MeshPart{Engine::MeshBuilder::Cylinder(radius * 0.78f, kRingHeight * 1.2f, 32),
                                        {0, kRingHeight * 0.6f, 0},
                                        {},
                                        Engine::Vector3::One(),
                                        inner}});
}

/// The outline of a floor-sized pad: four flat strips along its edges.
Engine::MeshPtr FrameMesh(Engine::Vector2 size, Engine::Color color) {
  // Strip centres are pulled in by half a strip width, so the outline ends flush with the pad's
  // edge. For a 4 x 3 m pad x is 1.925 and z is 1.425, which puts the outer edges at 2.0 and 1.5.
  const float x = 0.5f * (size.x - kFrameWidth);
  const float z = 0.5f * (size.y - kFrameWidth);
  const Engine::MeshPtr alongX = Engine::MeshBuilder::Box({size.x, kRingHeight, kFrameWidth});
  // Shortened by a strip width at both ends, so the side strips meet the other two at the corners
  // without overlapping them: 2.7 m long on a pad 3 m deep.
  const Engine::MeshPtr alongZ = Engine::MeshBuilder::Box({kFrameWidth, kRingHeight, size.y - 2.0f * kFrameWidth});
  const Engine::Vector3 up{0, kRingHeight * 0.5f, 0};
  const auto part = [&](const Engine::MeshPtr& strip, Engine::Vector3 at) {
    return Engine::MeshPart{strip, at + up, {}, Engine::Vector3::One(), color};
  };
  return Engine::MeshBuilder::Compose("FootHoldFrame", {part(alongX, {0, 0, z}), part(alongX, {0, 0, -z}),
                                                        part(alongZ, {x, 0, 0}), part(alongZ, {-x, 0, 0})});
}

// Creates a square image of the given size in canvas units as a child of parent and returns it, so
// the caller can go on to set its fill or aspect.
Engine::Image& AddImage(Engine::Scene& scene, const char* name, Engine::Transform& parent, Engine::Sprite sprite,
                        Engine::Color color, float size) {
  Engine::RectTransform& rect = Engine::RectTransform::Create(scene, name, &parent);
  rect.SetSizeDelta({size, size});
  auto& image = rect.GetGameObject().AddComponent<Engine::Image>(std::move(sprite), color);
  image.SetRaycastTarget(false);  // The indicator takes no touches.
  return image;
}

// A negative dimension counts as 0 and, like 0, gives a storage without places. A layout of 4 x 5
// x 300 asks for 6000 places and gets MaxPlaces, 4096.
int32_t PlaceCount(const StorageLayout& layout) {
  const int64_t count = int64_t{std::max(layout.rows, 0)} * std::max(layout.columns, 0) * std::max(layout.layers, 0);
  return static_cast<int32_t>(std::min<int64_t>(count, StorageLayout::MaxPlaces));
}

}  // namespace

// Call it inside a construction batch, as BuildFootHold does: the pad, collider and glow receive
// their values after they are added, and their Awake must not run before that.
void FinishFootHold(Engine::GameObject& object, FootHold& pad, const FootHoldLayout& layout) {
  object.GetTransform().SetPosition(layout.position);
  pad.targetData = layout.targetData;
  pad.storage = layout.storage;
  pad.startDelayTime = layout.startDelayTime;
  pad.invokeDelayTime = layout.invokeDelayTime;
  pad.ignoreUpdate = layout.ignoreUpdate;

  auto& volume = object.AddComponent<Engine::BoxCollider>();
  volume.SetSize({layout.size.x, kVolumeHeight, layout.size.y});
  // As a trigger the box lets bodies walk through it and reports them to the pad's OnTriggerEnter
  // and OnTriggerExit. A solid box would block the player instead.
  volume.SetIsTrigger(true);

  Engine::GameObject& ring = object.GetScene().CreateGameObject("Ring", &object.GetTransform());
  // The shorter side decides both the radius and the choice of outline, so a ring never reaches
  // beyond the pad. A 1.6 x 1.6 pad gets a 0.8 m ring, a 6 x 2 pad a 1 m ring, and a 4 x 3 pad the
  // outline.
  const float radius = 0.5f * std::min(layout.size.x, layout.size.y);
  // A pad as large as a room's floor reads as an outline of that floor, not as a giant ring.
  const bool framed = std::min(layout.size.x, layout.size.y) >= kFramedPadSize;
  auto& renderer = ring.AddComponent<Engine::MeshRenderer>(framed ? FrameMesh(layout.size, layout.ringColor)
                                                                  : RingMesh(radius, layout.ringColor));

  auto& glow = object.AddComponent<FootHoldGlow>();
  // The glow polls the pad's state through this reference, so the pad itself needs to know nothing
  // about its ring.
  glow.footHold = pad;
  glow.ring = renderer;
}

// With 2 rows and 3 columns a layer holds 6 places, so index 10 falls in layer 1, row 1, column 1.
// At the default spacing that is (0, 0.25, 0.175) from firstPlace.
Engine::Vector3 StoragePlacePosition(const StorageLayout& layout, int32_t index) {
  // Rows and columns count as at least 1 here, which keeps the divisions below from dividing by
  // zero. The layer count isn't checked: an index past the grid simply lands on a higher layer.
  const int32_t columns = std::max(layout.columns, 1);
  const int32_t perLayer = columns * std::max(layout.rows, 1);
  const int32_t layer = index / perLayer;
  const int32_t row = (index % perLayer) / columns;
  const int32_t column = index % columns;
  // Spreads the places evenly around 0: three of them sit at -1, 0 and 1, two at -0.5 and 0.5, in
  // units of the spacing. Layers are not centred but grow upwards from firstPlace.
  const auto centred = [](int32_t at, int32_t count) {
    return static_cast<float>(at) - 0.5f * static_cast<float>(count - 1);
  };
  return layout.firstPlace + Engine::Vector3{centred(column, columns) * layout.spacing.x,
                                             static_cast<float>(layer) * layout.spacing.y,
                                             centred(row, std::max(layout.rows, 1)) * layout.spacing.z};
}

void FinishStorage(Engine::GameObject& object, Storage& storage, const StorageLayout& layout) {
  Engine::Transform& transform = object.GetTransform();
  // Placed and turned before the indicator is built. The indicator is given a world rotation, and
  // turning the storage afterwards would carry it out of that direction.
  transform.SetPositionAndRotation(layout.position, Engine::Quaternion::Euler(layout.eulerAngles));
  storage.targetData = layout.targetData;
  storage.sortByHeight = layout.sortByHeight;
  storage.isInitList = layout.isInitList;
  const int32_t count = PlaceCount(layout);
  storage.objectTransList.reserve(static_cast<size_t>(count));
  for (int32_t index = 0; index < count; ++index) {
    Engine::GameObject& place = object.GetScene().CreateGameObject("Place_" + std::to_string(index), &transform);
    // A local position, so the grid moves and turns with the storage. The list keeps index order,
    // which means bottom layer first.
    place.GetTransform().SetLocalPosition(StoragePlacePosition(layout, index));
    storage.objectTransList.emplace_back(place.GetTransform());
  }
  if (layout.withPointer) {
    storage.chocoPosUI =
        BuildChocoPointer(object.GetScene(), transform, layout.pointerOffset, layout.pointerEulerAngles);
  }
}

// Builds a small world-space canvas with a backing disc, a radial ring and an icon, then links the
// ring and the icon to the ChocoPointer component.
ChocoPointer& BuildChocoPointer(Engine::Scene& scene, Engine::Transform& parent, Engine::Vector3 localPosition,
                                Engine::Vector3 eulerAngles) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::RectTransform& root = Engine::RectTransform::Create(scene, "ChocoPointer", &parent);
  root.SetSizeDelta({kPointerPixels, kPointerPixels});
  Engine::Transform& transform = root.GetTransform();
  transform.SetLocalPosition(localPosition);
  // Set as a world rotation, unlike the position, so the indicator faces the same way however its
  // parent is turned.
  transform.SetRotation(Engine::Quaternion::Euler(eulerAngles));
  // The canvas is laid out in pixels and scaled down to metres: 0.8 / 100 gives 0.008 m per pixel.
  // The 92 px ring is therefore about 0.74 m across and the 55 px icon 0.44 m.
  const float metresPerPixel = kPointerMetres / kPointerPixels;
  transform.SetLocalScale({metresPerPixel, metresPerPixel, metresPerPixel});
  root.GetGameObject().AddComponent<Engine::Canvas>(Engine::CanvasRenderMode::WorldSpace);

  AddImage(scene, "Back", transform, Engine::Sprite::Circle(), Engine::Color(0.18f, 0.12f, 0.1f, 0.75f),
           kPointerPixels);
  Engine::Image& fill = AddImage(scene, "Fill", transform, Engine::Sprite::Ring(14.0f),
                                 Engine::Color::FromHex(0x7CD67A), kPointerPixels * 0.92f);
  // The ring fills clockwise from the top and starts empty.
  fill.SetType(Engine::ImageType::Filled);
  fill.SetFillMethod(Engine::FillMethod::Radial360);
  fill.SetFillOrigin(Engine::FillOrigin::RadialTop);
  fill.SetFillClockwise(true);
  fill.SetFillAmount(0.0f);
  Engine::Image& icon =
      AddImage(scene, "Icon", transform, Engine::Sprite{}, Engine::Color::White(), kPointerPixels * 0.55f);
  icon.SetPreserveAspect(true);

  auto& pointer = root.GetGameObject().AddComponent<ChocoPointer>();
  // Both references are in place before the batch ends, so the component has them when its Awake
  // runs.
  pointer.fillObj = fill;
  pointer.needImage = icon;
  app.EndConstruction();
  return pointer;
}

void AddFurnitureFootprint(Engine::GameObject& object, Engine::Vector2 size, Engine::Vector3 offset) {
  auto& footprint = object.AddComponent<Engine::BoxCollider>();
  footprint.SetSize({size.x, 1.0f, size.y});
  footprint.SetOffset({offset.x, 0.5f, offset.z});
  object.AddComponent<Engine::NavObstacle>();
}

const Engine::Template& RegisterItemTemplate(Engine::TemplateRegistry& templates, std::string name, ChocoType key,
                                             Engine::MeshPtr mesh, Engine::Color color) {
  // The builder holds its own copies because it may run after this call has returned. The name is
  // copied into both arguments rather than moved: their evaluation order is unspecified, so a move
  // could leave the capture empty.
  return templates.Register(name,
                            [name, key, mesh = std::move(mesh), color](Engine::Scene& scene) -> Engine::GameObject& {
                              Engine::GameObject& object = scene.CreateGameObject(name);
                              object.AddComponent<Engine::MeshRenderer>(mesh, Engine::Material{color});
                              auto& item = object.AddComponent<InteractionObjectBase>();
                              item.key = key;
                              // Derived from the kind, so a new item's counter and key agree.
                              item.counterType = Const::Choco::CounterOf(key);
                              return object;
                            });
}

}  // namespace Tavrin
