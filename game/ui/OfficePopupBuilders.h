#pragma once
// Builders of the two office popups (the player office "UpgradePlayer" and the staff office
// "UpgradeStaff") and of the pads that open them. Build the popups under PopupLayer::root in the
// scene's construction batch, before the popup controller wakes (see PopupBuilders.h), or use
// AddStagePopups, which adds every popup of the stage at once.
#include <string>

#include "engine/math/Vector.h"
#include "game/data/Enumerations.h"

namespace Engine {
class RectTransform;
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class OfficeFootHold;
class PopupUpgradePlayer;
class PopupUpgradeStaff;

/// The player office: a panel with the move-speed and capacity rows (pips, price with a coin,
/// buy button; a gold "MAX" at the top level), a close button and the dimmed background.
PopupUpgradePlayer& BuildPlayerOfficePopup(Engine::RectTransform& layerRoot);

/// The staff office: the hiring row and the staff move-speed and capacity rows, the latter two
/// covered by a grey "Hire first" face until production staff is hired.
PopupUpgradeStaff& BuildStaffOfficePopup(Engine::RectTransform& layerRoot);

struct OfficeFootHoldLayout {
  std::string name = "OfficeFootHold";
  OfficeType type = OfficeType::PlayerUpdgrade;
  Engine::Vector3 position;                              ///< Centre of the pad on the floor. [m]
  Engine::Vector2 size{1.8f, 1.8f};                      ///< Width (x) by depth (z). [m, > 0]
  Engine::Vector3 labelEulerAngles{45.0f, 45.0f, 0.0f};  ///< The label faces the stage camera. [degrees]
};

/// The pad in front of an office, with a label naming what it sells.
OfficeFootHold& BuildOfficeFootHold(Engine::Scene& scene, const OfficeFootHoldLayout& layout,
                                    Engine::Transform* parent = nullptr);

}  // namespace Tavrin
