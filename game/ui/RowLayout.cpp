/*
 * Packs the active children of a row from left to right, comparing before each write so that a
 * settled row is not written again every frame.
 */
#include "game/ui/RowLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tavrin {

void RowLayout::Arrange() {
  const Engine::Vector2 leftMiddle{0.0f, 0.5f};
  float x = 0.0f;
  for (Engine::Transform* child : GetTransform().Children()) {
    if (!child->GetGameObject().ActiveSelf()) continue;
    auto* rect = child->GetGameObject().GetComponent<Engine::RectTransform>();
    if (!rect) continue;
    if (rect->AnchorMin() != leftMiddle || rect->AnchorMax() != leftMiddle) rect->SetAnchors(leftMiddle, leftMiddle);
    if (rect->Pivot() != leftMiddle) rect->SetPivot(leftMiddle);
    if (rect->AnchoredPosition() != Engine::Vector2(x, 0.0f)) rect->SetAnchoredPosition({x, 0.0f});
    // With spacing 12, a child 40 wide puts the next at 52; skipped children leave no gap.
    x += rect->Size().x + spacing;
  }
}

}  // namespace Tavrin
