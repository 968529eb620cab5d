/*
 * Places the rig on the ground beside the target, hangs the camera under it and fits the field of
 * view, all inside one construction bracket. Moving the rig then carries the camera along at a
 * fixed offset and angle.
 */
#include "game/player/CameraRigBuilder.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/player/CameraMover.h"
#include "game/player/PerspectiveCameraSetting.h"

namespace Tavrin {

CameraRig BuildCameraRig(Engine::Scene& scene, Engine::Transform* target, const CameraRigLook& look) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  const Engine::Vector3 followed = target ? target->Position() : Engine::Vector3::Zero();
  Engine::GameObject& rig = scene.CreateGameObject("CameraRig");
  rig.GetTransform().SetPosition({followed.x + look.startOffset.x, 0.0f, followed.z + look.startOffset.z});
  auto& mover = rig.AddComponent<CameraMover>();
  // CameraMover::Awake takes its step from the distance between rig and target, so both the
  // position above and this reference must be in place when it runs.
  mover.target = target;

  Engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera", &rig.GetTransform());
  cameraObject.SetTag(std::string(Engine::Camera::MainCameraTag));
  const Engine::Quaternion view = Engine::Quaternion::Euler(look.angle, look.angle, 0.0f);
  cameraObject.GetTransform().SetLocalRotation(view);
  // Backs away from the rig's point along the view: with the default 45 degrees and 13 m, the
  // camera sits about 9.2 m up and 6.5 m off along both x and z.
  cameraObject.GetTransform().SetLocalPosition(view * Engine::Vector3::Forward() * -look.distance);
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  auto& fit = cameraObject.AddComponent<PerspectiveCameraSetting>();
  fit.targetCam = camera;
  fit.targetFOV = look.fieldOfView;
  app.EndConstruction();
  return {mover, camera};
}

}  // namespace Tavrin
