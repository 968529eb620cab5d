#pragma once
// Building blocks of carrying places shared by the player's and the staff's builders.
#include <string>

#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class CartObject;

/// The places of one bundle (the configured bundle size) inside a slot, in a square grid of
/// spacing metres.
CartObject& BuildBundlePlaces(Engine::Scene& scene, Engine::GameObject& slot, float spacing);

}  // namespace Tavrin
