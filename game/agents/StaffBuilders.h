#pragma once
// The staff of a stage for stage builders and tests: the "Production", "Vendor" and "Casher"
// agent templates (visible characters in their uniforms, production staff with hand slots, cup
// places and a cart, vendors with a supply crate) and the staff roster with its spawn spots and
// vendor wait points.
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "game/data/Enumerations.h"

namespace Engine {
class Application;
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class StaffManager;

/// Registers the three staff templates under their staff keys (once per run; later calls keep
/// the registered ones). Hand slots and cart layouts are sized from the "Production" agent
/// definition and the balance configuration as they are when an agent is built.
void RegisterStaffTemplates(Engine::Application& app);

struct StaffManagerLayout {
  Engine::Vector3 position;                     ///< The roster object (also its fallback spawn spot). [m]
  std::vector<Engine::Vector3> spawnPositions;  ///< Where the n-th agent of a key is hired. [m]
  /// One vendor is placed at each wait point, looking after the shelves of that vendor kind.
  std::vector<std::pair<VendorType, Engine::Vector3>> vendorWaitPoints;
};

/// The roster ("StaffManager") with its spots as child nodes and the three templates; also keeps
/// agents from colliding with each other and with the player (ConfigureAgentLayers).
StaffManager& BuildStaffManager(Engine::Scene& scene, const StaffManagerLayout& layout,
                                Engine::Transform* parent = nullptr);

}  // namespace Tavrin
