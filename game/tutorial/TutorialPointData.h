#pragma once
// One authored step of the tutorial: what completes it, where it is and what it says.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/Enumerations.h"
#include "game/flow/CoinPlace.h"

namespace Tavrin {

struct TutorialPointData {
  TutorialType type = TutorialType::Move;  ///< What completes the point.
  Engine::Ref<Tavrin::CoinPlace> coinPlace;  ///< Coinplace points: the coin place to pay off.
  /// Move points: reached when the SQUARED distance player to point is at most this. [m^2]
  float distance = 1.0f;
  Engine::Ref<Engine::Transform> point;  ///< The place of interest.
  std::string text;                      ///< Shown in the tutorial text while the point runs.
  float arrowYPosition = 2.0f;           ///< Height of the map arrow above the point. [m]

  TutorialType Type() const { return type; }
  Tavrin::CoinPlace* CoinPlace() const { return coinPlace.Get(); }
  float Distance() const { return distance; }
  Engine::Transform* Point() const { return point.Get(); }
  const std::string& Text() const { return text; }
  float ArrowYPosition() const { return arrowYPosition; }
};

}  // namespace Tavrin
