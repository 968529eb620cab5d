#pragma once
// One-call builders of floor pieces for stage builders and tests: a pad (trigger volume, floor
// ring with its glow, and the pad component of your choice), a storage with its places laid out
// on a grid and its fill indicator, and an item template.
// Each builds inside one construction batch, so every component exists before any Awake.
#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "game/data/Enumerations.h"
#include "game/floor/FootHold.h"
#include "game/floor/Storage.h"

namespace Tavrin {

class ChocoPointer;
class InteractionObjectBase;

struct FootHoldLayout {
  std::string name = "FootHold";
  Engine::Vector3 position;          ///< World position of the pad's centre on the floor. [m]
  Engine::Vector2 size{1.6f, 1.6f};  ///< Trigger volume, width (x) by depth (z). [m, > 0]
  ChocoType targetData = ChocoType::Dulcett;
  Storage* storage = nullptr;
  float startDelayTime = 0.5f;   ///< [s]
  float invokeDelayTime = 0.1f;  ///< [s]
  bool ignoreUpdate = false;
  Engine::Color ringColor = Engine::Color::FromHex(0xF3E6C8);
};

struct StorageLayout {
  /// The most places one storage is built with; rows x columns x layers above it is cut to it.
  static constexpr int32_t MaxPlaces = 4096;

  std::string name = "Storage";
  Engine::Vector3 position;     ///< World position of the storage's origin. [m]
  Engine::Vector3 eulerAngles;  ///< World rotation. [degrees]
  ChocoType targetData = ChocoType::Dulcett;
  int32_t rows = 1;                              ///< Places along z. [>= 0]
  int32_t columns = 1;                           ///< Places along x. [>= 0]
  int32_t layers = 1;                            ///< Places stacked along y. [>= 0]
  Engine::Vector3 spacing{0.35f, 0.25f, 0.35f};  ///< Between neighbouring places (x, y, z). [m]
  Engine::Vector3 firstPlace;                    ///< Local position of the grid's bottom layer centre. [m]
  bool sortByHeight = false;
  bool isInitList = false;
  bool withPointer = true;                                 ///< Adds the fill indicator above the places.
  Engine::Vector3 pointerOffset{0.0f, 1.6f, 0.0f};         ///< Indicator position, local. [m]
  Engine::Vector3 pointerEulerAngles{45.0f, 45.0f, 0.0f};  ///< Faces the stage camera. [degrees]
};

/// Adds the volume (a trigger box collider), the floor ring (an outline of the pad for a pad at
/// least 3 m wide and deep) and its glow to a pad object.
void FinishFootHold(Engine::GameObject& object, FootHold& pad, const FootHoldLayout& layout);

/// A pad of type Pad (FootHold or a subclass) with the layout's values.
template <typename Pad>
Pad& BuildFootHold(Engine::Scene& scene, const FootHoldLayout& layout, Engine::Transform* parent = nullptr) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::GameObject& object = scene.CreateGameObject(layout.name, parent);
  Pad& pad = object.AddComponent<Pad>();
  FinishFootHold(object, pad, layout);
  app.EndConstruction();
  return pad;
}

/// Place i of the grid (layer by layer from the bottom, each row by row along z, each row along
/// x), in the storage's local space.
Engine::Vector3 StoragePlacePosition(const StorageLayout& layout, int32_t index);

/// Adds the places (children "Place_<i>") and the fill indicator to a storage object.
void FinishStorage(Engine::GameObject& object, Storage& storage, const StorageLayout& layout);

/// A storage of type S (Storage or a subclass) with rows x columns x layers places.
template <typename S = Storage>
S& BuildStorage(Engine::Scene& scene, const StorageLayout& layout, Engine::Transform* parent = nullptr) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::GameObject& object = scene.CreateGameObject(layout.name, parent);
  S& storage = object.AddComponent<S>();
  FinishStorage(object, storage, layout);
  app.EndConstruction();
  return storage;
}

/// A world-space fill indicator (a radial fill around the kind's icon) under parent.
ChocoPointer& BuildChocoPointer(Engine::Scene& scene, Engine::Transform& parent, Engine::Vector3 localPosition,
                                Engine::Vector3 eulerAngles);

/// Registers an item template: an object with an InteractionObjectBase of kind key, drawn with
/// mesh in color.
/// Makes object solid furniture: the player walks round its footprint (width x by depth z, at
/// offset from the object) and the agents' paths go round it once it is shown.
void AddFurnitureFootprint(Engine::GameObject& object, Engine::Vector2 size, Engine::Vector3 offset = {});

const Engine::Template& RegisterItemTemplate(Engine::TemplateRegistry& templates, std::string name, ChocoType key,
                                             Engine::MeshPtr mesh, Engine::Color color = Engine::Color::White());

}  // namespace Tavrin
