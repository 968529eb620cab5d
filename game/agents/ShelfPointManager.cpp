/*
 * Collects the scene's shelves once at Start and answers each destination request with the zero
 * point and false.
 */
#include "game/agents/ShelfPointManager.h"

#include "engine/core/Application.h"
#include "game/floor/Shelf.h"

namespace Tavrin {

void ShelfPointManager::Start() { shelves = App().FindObjectsOfType<Shelf>(true); }

bool ShelfPointManager::GetDestination(Engine::Vector3& destination) {
  destination = Engine::Vector3::Zero();
  vendorDestinationCount = 0;
  return false;
}

}  // namespace Tavrin
