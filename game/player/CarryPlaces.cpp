/*
 * Lays out one place node per item of a bundle, row by row from the corner with the lowest x and
 * z, and lists them in that order in the slot's CartObject.
 */
#include "game/player/CarryPlaces.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "game/floor/CartObject.h"
#include "game/player/MiniChocoBundle.h"

namespace Tavrin {

CartObject& BuildBundlePlaces(Engine::Scene& scene, Engine::GameObject& slot, float spacing) {
  auto& places = slot.AddComponent<CartObject>();
  const int32_t count = MiniChocoBundle::Size();
  // The smallest square that holds the bundle: 5 items give a side of 3, and with a spacing of 0.2
  // the origin is -0.2, so item 4 lies at the slot's centre.
  const int32_t side = std::max(1, static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(count)))));
  const float origin = -0.5f * spacing * static_cast<float>(side - 1);
  for (int32_t i = 0; i < count; ++i) {
    const Engine::Vector3 offset{origin + spacing * static_cast<float>(i % side), 0.0f,
                                 origin + spacing * static_cast<float>(i / side)};
    Engine::GameObject& place = scene.CreateChild("Mini_" + std::to_string(i), slot.GetTransform(), offset);
    places.miniTransList.emplace_back(place.GetTransform());
  }
  return places;
}

}  // namespace Tavrin
