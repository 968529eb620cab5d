#pragma once
// Assembles the player: body, hand slots, cart layouts, "MAX" badge, capacity canvas, physics and
// animation, with placeholder art readable from the stage camera.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {
class Scene;
}

namespace Tavrin {

class PlayerController;

struct PlayerLook {
  Engine::Vector3 position;                                    ///< Where the player stands. [m]
  Engine::Color bodyColor = Engine::Color::FromHex(0x2F6FE4);  ///< One strong colour.
  Engine::Color headColor = Engine::Color::FromHex(0xFFD7B0);
  Engine::Color cartColor = Engine::Color::FromHex(0x8A9BA8);
  float bodyRadius = 0.35f;       ///< Also the collider's radius. [m]
  float bodyHeight = 1.3f;        ///< Capsule tip to tip. [m]
  float handSlotStep = 0.22f;     ///< Height of one hand slot in the column (h). [m]
  float cartSlotSpacing = 0.32f;  ///< Distance between cart slots. [m]
  /// Hand slots; 0 takes the larger of onHandMaxCount and the top carrying capacity.
  int32_t handSlotCount = 0;
};

/// Builds the player object (tag "Player") in scene and returns its controller. One cart layout
/// per carrying level (0..PlayerStackMaxLevel), with as many slots as that level's capacity and
/// one place per bundle item in each slot.
PlayerController& BuildPlayer(Engine::Scene& scene, const PlayerLook& look = {});

}  // namespace Tavrin
