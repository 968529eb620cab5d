#pragma once
// The ordered slots of one place (a table, a counter queue, a cafe table, a shelf). Taking a slot
// marks it occupied; only its holder (or Clear) frees it.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/agents/DestinationPoint.h"

namespace Engine {
class Random;
}

namespace Tavrin {

class DestinationData {
 public:
  std::vector<Engine::Ref<DestinationPoint>> destinations;  ///< Authored order; 0 is the queue front.

  void Init();
  int32_t DestinationCount() const { return static_cast<int32_t>(destinations.size()); }
  bool CanUse() const;
  /// A random free slot, marked occupied.
  bool GetEmptyPoint(DestinationPoint*& point);
  /// The slot right behind the last occupied one (slot 0 when slots 1.. are all free), marked
  /// occupied; nothing when that slot is taken or the queue is full to its end.
  bool GetEmptyPointBySequence(DestinationPoint*& point);
  /// Slot index, marked occupied whatever its mark was; nullptr outside the list.
  DestinationPoint* GetPointByIndex(int32_t index);
  /// Whether slot index is free; false outside the list.
  bool GetEmptyByIndex(int32_t index) const;
  /// Slot 0 without marking it; nullptr when there are none.
  DestinationPoint* GetPoint() const;
  void Clear();
  int32_t LastSequnceIndex() const { return lastSequnceIndex; }

 private:
  DestinationPoint* At(int32_t index) const;
  int32_t lastSequnceIndex = 0;
};

}  // namespace Tavrin
