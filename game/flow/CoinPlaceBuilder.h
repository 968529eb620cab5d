#pragma once
// One-call builder of a coin place for stage builders and tests: the spot, its fill bar (a quad
// growing across the spot as its vertical scale rises), the price label (a world-space text
// facing the stage camera), the four type icons and the pad that takes the player's money.
#include <cstdint>
#include <string>

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "game/data/Enumerations.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class CoinPlace;
class CoinPlaceFootHold;

struct CoinPlaceLayout {
  std::string name = "CoinPlace";
  Engine::Vector3 position;  ///< Centre of the spot on the floor. [m]
  CoinPlaceType type = CoinPlaceType::CreateTable;
  int32_t price = 100;       ///< needMoneyCount.
  int32_t order = 0;
  bool isCameraMove = false;
  Tavrin::CounterType counterType = Tavrin::CounterType::Dulcett;  ///< Counter, CafeCounter.
  int32_t targetTableIndex = 0;  ///< CafeTableLevelUp.
  // Targets of the unlock, built by the caller (nullptr when the type needs none).
  Engine::GameObject* office = nullptr;
  Engine::Transform* casherPos = nullptr;
  Engine::GameObject* machineParent = nullptr;
  Engine::GameObject* wall = nullptr;
  Engine::GameObject* newMap = nullptr;
  float size = 1.6f;                 ///< Side of the square spot and its pad. [m]
  float padStartDelay = 0.5f;        ///< [s]
  float padInterval = 0.0f;          ///< Between payments; 0 pays every frame. [s]
  Engine::Ease noteEase = Engine::Ease::OutSine;  ///< The flying notes' jump.
  Engine::Vector3 labelEulerAngles{45.0f, 45.0f, 0.0f};  ///< Faces the stage camera. [degrees]
};

struct BuiltCoinPlace {
  CoinPlace& place;
  CoinPlaceFootHold& pad;
};

BuiltCoinPlace BuildCoinPlace(Engine::Scene& scene, const CoinPlaceLayout& layout, Engine::Transform* parent = nullptr);

}  // namespace Tavrin
