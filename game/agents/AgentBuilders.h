#pragma once
// One-call builders of the customers' side of a stage, for stage builders and tests: the
// "Customer" template (a body in a new colour for each copy, the hand anchor, the balloon over the
// head and the CustomerAI), the "Box" container box kinds are carried in, the "CandyCup" machine
// items are carried in, and the spawner.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class CustomerSpawnManager;

/// Registers (or replaces) the container template "Box": an open box with places for
/// places items, kind MiniChoco_Dulcett.
const Engine::Template& RegisterCustomerBoxTemplate(Engine::TemplateRegistry& templates, int32_t places = 4);

/// The container template customers carry machine items in, registered with them.
inline constexpr std::string_view CustomerCupTemplateName = "CandyCup";

/// Registers (or replaces) the container template "CandyCup": a paper cup with places for places
/// machine items on its top, kind Machine_Dulcett.
const Engine::Template& RegisterCustomerCupTemplate(Engine::TemplateRegistry& templates, int32_t places = 4);

/// Registers (or replaces) the template "Customer" (tag "Customer", on the agents' layer, balloon
/// hidden) and the "Box" and "CandyCup" containers it fills at box-kind and machine tables.
const Engine::Template& BuildCustomerTemplate(Engine::TemplateRegistry& templates);

struct CustomerSpawnerLayout {
  std::string name = "CustomerSpawnManager";
  Engine::Vector3 position;  ///< Where customers appear (on the navigation mesh). [m]
  /// The customer; the registered "Customer" template when nullptr.
  const Engine::Template* customerTemplate = nullptr;
};

/// The spawner with the balloon pictures of both balloon kinds; also keeps agent bodies from
/// pushing each other or the player (ConfigureAgentLayers).
CustomerSpawnManager& BuildCustomerSpawner(Engine::Scene& scene, const CustomerSpawnerLayout& layout,
                                           Engine::Transform* parent = nullptr);

}  // namespace Tavrin
