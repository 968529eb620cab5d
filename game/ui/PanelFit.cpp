/*
 * Shrinks its own transform uniformly by the tighter of the width and height ratios: room of 800 x
 * 1920 for content of 1000 x 1300 gives 0.8.
 */
#include "game/ui/PanelFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tavrin {

void PanelFit::Fit() {
  const auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
  if (!rect || contentSize.x <= 0.0f || contentSize.y <= 0.0f) return;
  const Engine::Vector2 room = rect->Size();
  const float scale = std::clamp(std::min(room.x / contentSize.x, room.y / contentSize.y), 0.0f, 1.0f);
  const Engine::Vector3 wanted{scale, scale, 1.0f};
  // Writes the scale only when it changes, since this runs every frame.
  if (GetTransform().LocalScale() != wanted) GetTransform().SetLocalScale(wanted);
}

}  // namespace Tavrin
