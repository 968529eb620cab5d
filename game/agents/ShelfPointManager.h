#pragma once
// Scene helpers around destination slots that the game keeps for its authored scenes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Tavrin {

class Shelf;

/// Gathers every shelf of the scene (inactive ones too) when it first runs.
class ShelfPointManager : public Engine::Component {
 public:
  void Start() override;
  const std::vector<Shelf*>& Shelves() const { return shelves; }
  /// Answers the zero point and false: vendors choose their shelves themselves.
  bool GetDestination(Engine::Vector3& destination);
  int32_t VendorDestinationCount() const { return vendorDestinationCount; }

 private:
  std::vector<Shelf*> shelves;
  int32_t vendorDestinationCount = 0;
};

/// Editor-side grouping of slot markers under a key; nothing reads it while playing.
class GenerateDestinationObject : public Engine::Component {
 public:
  std::string destinationKey;
  std::vector<Engine::Ref<Engine::Transform>> points;
  const std::string& DestinationKey() const { return destinationKey; }
  const std::vector<Engine::Ref<Engine::Transform>>& Points() const { return points; }
};

}  // namespace Tavrin
