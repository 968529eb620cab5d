#pragma once
// The push cart: one place layout per carrying level, of which one is shown. The layout is chosen
// when its carrier starts (Init) and again when the carrier's capacity changes.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/floor/CartObject.h"

namespace Tavrin {

/// One cart layout: its slots in filling order.
class CartLevel : public Engine::Component {
 public:
  std::vector<Engine::Ref<CartObject>> cartObjectList;  ///< Authored slots, in filling order.

  int32_t MaxCount() const { return static_cast<int32_t>(cartObjectList.size()); }
  /// The node of slot index, or nullptr when index is outside 0..MaxCount() - 1.
  Engine::Transform* GetTargetTrans(int32_t index) const;
  /// Place miniChocoIndex of slot cartObjectIndex, or nullptr when either is out of range.
  Engine::Transform* GetTargetTrans(int32_t cartObjectIndex, int32_t miniChocoIndex) const;
};

class Cart : public Engine::Component {
 public:
  std::vector<Engine::Ref<CartLevel>> levelObject;  ///< Authored layouts, index = carrying level.

  /// Hides every layout and shows the one of the flow manager's carrying level. A level past the
  /// last layout (or below 0) takes the nearest layout and logs one error line.
  void Init();
  /// Same, for a given carrying level (production staff carts and tests).
  void Init(int32_t stackLevel);
  /// The place for the next item: slot index, or place miniChocoCount of that slot for a bundle
  /// kind; nullptr when the shown layout has no such place (or no layout is shown).
  Engine::Transform* GetObjectTransform(int32_t index, bool isMiniChoco, int32_t miniChocoCount) const;
  CartLevel* CurLevel() const { return curLevel.Get(); }

 private:
  Engine::Ref<CartLevel> curLevel;
};

}  // namespace Tavrin
