#pragma once
// Shared pieces of the floor tests: a balance configuration installed for one test, item
// templates, and bodies that step onto pads.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "game/data/ConfigDataObject.h"
#include "game/data/Enumerations.h"
#include "game/floor/FloorBuilders.h"
#include "tests/support/TestWorld.h"

namespace Tavrin::Testing {

/// Installs a configuration with the given arc height and bundle size while alive.
class ScopedConfig {
 public:
  explicit ScopedConfig(float maxHeight = 1.0f, int32_t bundleCount = 1) {
    auto config = std::make_unique<Data::ConfigDataObject>();
    config->maxHeihgt = maxHeight;
    config->bundleCount = bundleCount;
    Data::ConfigDataObject::SetInstance(std::move(config));
  }
  ~ScopedConfig() { Data::ConfigDataObject::SetInstance(nullptr); }
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;
};

/// Registers the item template name (a small box of kind key).
inline const Engine::Template& AddItemTemplate(Engine::Testing::TestWorld& world, const std::string& name,
                                               ChocoType key) {
  return RegisterItemTemplate(world.App().Templates(), name, key, Engine::MeshBuilder::Box({0.2f, 0.2f, 0.2f}),
                              Engine::Color::FromHex(0x8B5A2B));
}

/// A kinematic round body with the tag, at position; moved by teleporting its transform.
inline Engine::GameObject& MakeWalker(Engine::Testing::TestWorld& world, const std::string& tag,
                                      Engine::Vector3 position) {
  Engine::GameObject& body = world.Create(tag + "Body");
  body.SetTag(tag);
  body.GetTransform().SetPosition(position);
  body.AddComponent<Engine::Rigidbody>().SetBodyType(Engine::RigidbodyType::Kinematic);
  body.AddComponent<Engine::CircleCollider>().SetRadius(0.3f);
  return body;
}

}  // namespace Tavrin::Testing
