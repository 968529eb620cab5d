#pragma once
// Feeds the held steering keys to the scene's joystick at the start of every frame, after the
// pointer events and before the physics steps that read the joystick.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Tavrin {

class JoyStick;

class KeyboardSteering final : public Engine::SceneService {
 public:
  explicit KeyboardSteering(Engine::Scene& scene_) : scene(scene_) {}

  /// After the UI's pointer events (-100), so a finger put down this frame takes precedence.
  int32_t PhaseOrder() const override { return -90; }
  void OnFrameBegin(float deltaTime) override;

  void SetJoyStick(JoyStick* steered);

 private:
  Engine::Scene& scene;
  Engine::Ref<JoyStick> joyStick;
};

}  // namespace Tavrin
