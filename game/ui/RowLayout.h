#pragma once
// Lines up the active children of a UI element from its left edge, vertically centred, each
// spacing reference pixels after the previous one (the level pips of an upgrade row).
#include "engine/core/Component.h"

namespace Tavrin {

class RowLayout : public Engine::Component {
 public:
  float spacing = 12.0f;  ///< Gap between neighbours. [reference pixels, >= 0]

  /// Places the children now (LateUpdate does it every frame the row is shown).
  void Arrange();
  void LateUpdate() override { Arrange(); }
};

}  // namespace Tavrin
