#pragma once
// Builds a stage's tutorial in one call: the tutorial manager with its points, the map arrow that
// hovers over the current point, and the guide arrow at the player's feet. Call it inside the
// stage's construction batch, after the player, the camera rig and the coin places exist.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/data/Enumerations.h"

namespace Engine {
class AnimatorController;
class Scene;
}  // namespace Engine

namespace Tavrin {

class CameraMover;
class CoinPlace;
class PlayerController;
class TutorialArrow;
class TutorialManager;
class TutorialMapArrow;

struct TutorialPointLayout {
  TutorialType type = TutorialType::Move;
  CoinPlace* coinPlace = nullptr;  ///< Coinplace points: the coin place to pay off.
  /// Where the point is; a marker node is made there unless node is given.
  Engine::Vector3 position;
  Engine::Transform* node = nullptr;  ///< The point's own node (a coin place's, a shelf's), or none.
  float distance = 1.0f;              ///< Move points: the SQUARED reach. [m^2]
  std::string text;
  float arrowYPosition = 2.5f;  ///< Height of the map arrow over the point. [m]
};

struct TutorialLayout {
  std::vector<TutorialPointLayout> points;
  float textShowTime = 3.0f;        ///< [s]
  float moveCameraDuration = 1.2f;  ///< [s]
  float delay = 0.6f;               ///< Pause after each point other than a coin place. [s]
  bool isIgnoreTuto = false;
};

struct BuiltTutorial {
  TutorialManager& manager;
  TutorialMapArrow& mapArrow;
  TutorialArrow* playerArrow = nullptr;  ///< None without a player.
};

/// The manager, its points and the map arrow; the guide arrow when player is given (it becomes
/// player.arrow). cameraMover may be null (no glides).
BuiltTutorial BuildTutorial(Engine::Scene& scene, const TutorialLayout& layout, CameraMover* cameraMover,
                            PlayerController* player);

/// The guide arrow below player's object, pointing along the floor; sets player.arrow.
TutorialArrow& BuildTutorialArrow(PlayerController& player);

/// The map arrow's animations: "Show" pops the part "Body" in, "Hide" shrinks it away and ends
/// with the event "SetIsEndAni".
std::shared_ptr<const Engine::AnimatorController> MakeMapArrowAnimations();

}  // namespace Tavrin
