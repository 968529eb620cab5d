/*
 * Turns an object's pose and the lens settings into view and projection matrices, and uses them to
 * convert between world points and screen pixels. The matrices are computed on each call, so a
 * moved transform or a changed setting counts at once. Enabling puts the camera in its scene's
 * RenderList, which is where Main looks for it.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderList.h"

namespace Engine {

Camera* Camera::Main() {
  Application* app = Application::Current();
  if (!app) return nullptr;
  for (Scene* scene : {&app->Scenes().ActiveScene(), &app->Scenes().PersistentScene()}) {
    const RenderList* list = scene->FindService<RenderList>();
    if (!list) continue;
    for (Camera* camera : list->Cameras()) {
      if (camera->GetGameObject().CompareTag(MainCameraTag)) return camera;
    }
  }
  return nullptr;
}

void Camera::SetFieldOfView(float degrees) { fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f); }

void Camera::SetOrthographicSize(float halfHeightMetres) {
  // Written as a negated test so that NaN is refused as well.
  if (!(halfHeightMetres > 0.0f)) {
    Log::Error("Camera '{0}': orthographic size {1} is not positive; kept {2}", GetGameObject().Name(),
               halfHeightMetres, orthographicSize);
    return;
  }
  orthographicSize = halfHeightMetres;
}

void Camera::SetClipPlanes(float nearMetres, float farMetres) {
  // The negations refuse NaN too. GlRenderer divides by depths beyond the near plane, so a near
  // distance above zero keeps those divisors positive.
  if (!(nearMetres > 0.0f) || !(farMetres > nearMetres)) {
    Log::Error("Camera '{0}': clip planes {1}..{2} need 0 < near < far; kept {3}..{4}", GetGameObject().Name(),
               nearMetres, farMetres, nearClipPlane, farClipPlane);
    return;
  }
  nearClipPlane = nearMetres;
  farClipPlane = farMetres;
}

float Camera::Aspect() const { return App().GetScreen().Aspect(); }

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
  if (orthographic) return Matrix4x4::Orthographic(orthographicSize, aspect, nearClipPlane, farClipPlane);
  return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& transform = GetTransform();
  // Unit scale stands in for the object's own, so a scaled object does not stretch the view.
  return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()).Inverse();
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
  const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(worldPoint);
  const Vector3 ndc = ProjectionMatrix().MultiplyPoint(view);
  const Screen& screen = App().GetScreen();
  // Maps -1..1 to pixels: ndc.x 0.5 on a screen 800 wide gives 1.5 * 0.5 * 800 = 600. Depth is
  // taken from view space because ndc.z is not in metres.
  return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.Width()),
          (ndc.y + 1.0f) * 0.5f * static_cast<float>(screen.Height()), view.z};
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
  Ray ray;
  ScreenPointToRay(screenPoint, App().GetScreen(), ray.origin, ray.direction);
  return ray;
}

bool Camera::ScreenPointToRay(Vector2 screenPoint, const Screen& screen, Vector3& origin, Vector3& direction) const {
  const float aspect = screen.Aspect();
  const float ndcX = screenPoint.x / static_cast<float>(screen.Width()) * 2.0f - 1.0f;
  const float ndcY = screenPoint.y / static_cast<float>(screen.Height()) * 2.0f - 1.0f;
  // Undoing projection and view for a near and a far point of the same pixel gives a ray that
  // holds for perspective and orthographic alike. It starts on the near plane, not at the camera's
  // position.
  const Matrix4x4 inverse = (ProjectionMatrix(aspect) * WorldToCameraMatrix()).Inverse();
  const Vector3 nearPoint = inverse.MultiplyPoint({ndcX, ndcY, -1.0f});
  const Vector3 farPoint = inverse.MultiplyPoint({ndcX, ndcY, 1.0f});
  origin = nearPoint;
  direction = (farPoint - nearPoint).Normalized();
  return direction.SqrMagnitude() > 0.0f;
}

void Camera::OnEnable() { GetScene().Service<RenderList>().Add(*this); }

void Camera::OnDisable() {
  // Leaves the list that holds it, which need not be the current scene's if the object has moved.
  if (listedIn) listedIn->Remove(*this);
}

}  // namespace Engine
