#pragma once
// A place where one agent stands (a table spot, a queue spot, a seat, a refill spot): its
// position is the scene node's, its mark says whether an agent holds it.
#include "engine/core/Component.h"

namespace Tavrin {

class DestinationPoint : public Engine::Component {
 public:
  int32_t Index() const { return index; }
  bool IsFull() const { return isFull; }
  void SetIsFull(bool full) { isFull = full; }
  void Init(int32_t newIndex) {
    isFull = false;
    index = newIndex;
  }

 private:
  int32_t index = -1;
  bool isFull = false;
};

}  // namespace Tavrin
