#pragma once
// A view into the scene from its object's transform (looking along the transform's forward, +Z).
// While enabled in an active object it is listed in its scene's RenderList; the renderer draws
// the scene through Camera::Main().
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiEventCamera.h"

namespace Engine {

class RenderList;

struct Ray {
  Vector3 origin;
  Vector3 direction;  ///< Unit length.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component, public UiEventCamera {
 public:
  static constexpr std::string_view MainCameraTag = "MainCamera";

  /// The first enabled camera tagged "MainCamera" in the active scene, then in the scene kept
  /// across loads; nullptr when there is none.
  static Camera* Main();

  /// Vertical field of view in degrees. [Limit: 1..179]
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees);
  bool Orthographic() const { return orthographic; }
  void SetOrthographic(bool value) { orthographic = value; }
  /// Half the view's height in metres when orthographic. [Limit: > 0]
  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float halfHeightMetres);
  /// Clip distances in metres. [Limit: 0 < near < far]
  float NearClipPlane() const { return nearClipPlane; }
  float FarClipPlane() const { return farClipPlane; }
  void SetClipPlanes(float nearMetres, float farMetres);
  /// What the screen is cleared to before the scene is drawn.
  Color BackgroundColor() const { return backgroundColor; }
  void SetBackgroundColor(Color color) { backgroundColor = color; }

  /// Width over height of the screen the camera draws to.
  float Aspect() const;
  Matrix4x4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
  Matrix4x4 ProjectionMatrix(float aspect) const;
  /// World to view space (the transform's pose without its scale, inverted).
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  /// Screen pixels (origin bottom-left) of a world point; z is its distance in front of the
  /// camera in metres (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
  /// The ray from the camera through a screen pixel position (origin bottom-left).
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  /// The same ray for a given screen (the UI's event camera contract).
  bool ScreenPointToRay(Vector2 screenPixels, const Screen& screen, Vector3& origin,
                        Vector3& direction) const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderList;
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::FromHex(0xFFF4E6);
  bool orthographic = false;
  RenderList* listedIn = nullptr;
};

}  // namespace Engine
