/*
 * Enlarges a floor area's visual while the player is in its trigger. Awake records the starting
 * scale of each scaler, and the trigger handlers pass a factor to ScaleTo, which tweens the first
 * shown scaler. Awake has to run first: without recorded scales FirstShown returns -1 and ScaleTo
 * does nothing.
 */
#include "game/floor/AreaScaler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenRunner.h"
#include "game/data/Const.h"

namespace Tavrin {

void AreaScaler::Awake() {
  defaultScales.clear();
  defaultScales.reserve(scalers.size());
  // An empty slot still gets an entry, which keeps both lists aligned by index.
  for (const auto& scaler : scalers) defaultScales.push_back(scaler ? scaler->LocalScale() : Engine::Vector3::One());
}

int32_t AreaScaler::FirstShown() const {
  for (size_t i = 0; i < scalers.size() && i < defaultScales.size(); ++i) {
    const Engine::Transform* scaler = scalers[i].Get();
    if (scaler && scaler->GetGameObject().ActiveInHierarchy()) return static_cast<int32_t>(i);
  }
  return -1;
}

void AreaScaler::ScaleTo(float factor) {
  const int32_t index = FirstShown();
  if (index < 0) return;
  Engine::Transform& scaler = *scalers[static_cast<size_t>(index)];
  Engine::TweenRunner& tweens = Engine::Tweens(*this);
  // Ends the running tween first, so a quick exit does not leave two tweens driving one scale.
  tweens.Kill(scaler);
  // Starts from the recorded scale, not the current one, so re-entering during a tween does not
  // add up.
  tweens.Scale(scaler, defaultScales[static_cast<size_t>(index)] * factor, PopDuration).SetEase(Engine::Ease::OutBack);
}

void AreaScaler::OnTriggerEnter(Engine::Collider& other) {
  if (other.GetGameObject().CompareTag(Const::Key::Player)) ScaleTo(PopScale);
}

void AreaScaler::OnTriggerExit(Engine::Collider& other) {
  if (other.GetGameObject().CompareTag(Const::Key::Player)) ScaleTo(1.0f);
}

}  // namespace Tavrin
