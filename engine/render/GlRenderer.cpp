/*
 * Draws a frame in a fixed order: clear, the scene through the main camera, world canvases from
 * far to near, then screen canvases on top. Without a camera, just the background and the screen
 * canvases are drawn. During the first frames a warm-up step runs ahead of the clear, which wipes
 * whatever it drew. The UI passes change the depth state and DrawUi restores it at the end,
 * because the next scene pass depends on it. The canvas vectors are members that are cleared and
 * refilled, so their memory is reused between frames.
 */
#include "engine/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderList.h"

namespace Engine {

namespace {

constexpr uint64_t kMeshSweepInterval = 300;  ///< Frames between frees of dropped meshes' buffers.
constexpr Color kNoCameraBackground = Color::FromHex(0xFFF4E6);
constexpr int32_t kWarmUpPixels = 4;  ///< Side of the corner the warm-up draws into.
constexpr int32_t kWarmUpSteps = 4;   ///< Textures; the scene; screen canvases; world canvases.

/// The depth state the scene pass draws with, after a UI pass changed it.
void RestoreSceneDepth() {
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
}

/// Screen pixels (origin bottom-left) to clip space.
Matrix4x4 PixelsToClip(int32_t width, int32_t height) {
  // With width 800, x = 0 lands on -1, 400 on 0 and 800 on 1.
  Matrix4x4 m;
  m.At(0, 0) = 2.0f / static_cast<float>(width);
  m.At(1, 1) = 2.0f / static_cast<float>(height);
  m.At(0, 3) = -1.0f;
  m.At(1, 3) = -1.0f;
  return m;
}

// For a transform, the length of one of the first three columns is the scale of that axis.
Vector3 Column(const Matrix4x4& m, int column) { return {m.At(0, column), m.At(1, column), m.At(2, column)}; }

}  // namespace

GlRendererOptions GlRendererOptions::ForAssets(const std::string& assetDirectory) {
  const std::string fonts = assetDirectory + "/Fonts/";
  return {fonts + "DejaVuSans.ttf", fonts + "DejaVuSans-Bold.ttf", assetDirectory};
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererOptions& options) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  // If either half fails to initialise, the unique_ptr destroys the renderer along with what was
  // already set up.
  if (!renderer->scene.Initialise()) return nullptr;
  if (!renderer->ui.Initialise({options.regularFontPath, options.boldFontPath, options.textureDirectory})) {
    return nullptr;
  }
  return renderer;
}

void GlRenderer::WarmUp() {
  // A step a frame: loading the textures and each pass's first draws each take a while.
  switch (warmUpStep++) {
    case 0:
      warmUpTexture = ui.LoadAllTextures();
      return;
    case 1:
      glViewport(0, 0, kWarmUpPixels, kWarmUpPixels);
      scene.WarmUp();
      return;
    case 2:
    case 3: {
      // Shapes alone, an image alone and text alone: each run binds its own kind of texture
      // (plain, mipmapped, the glyph atlas), and each kind has shaders of its own.
      const bool world = warmUpStep == 3;
      // Steps 2 and 3 build the same items and differ in the canvas mode and the draw path.
      warmUpList.Clear();
      const auto size = static_cast<float>(kWarmUpPixels);
      const auto add = [&](UiDrawKind kind) -> UiDrawItem& {
        // A canvas per item keeps the kinds apart, so that each one is drawn as a run of its own.
        UiDrawCanvas& canvas = warmUpList.AddCanvas();
        canvas.renderMode = world ? CanvasRenderMode::WorldSpace : CanvasRenderMode::ScreenSpaceOverlay;
        UiDrawItem& item = warmUpList.AddItem();
        item = UiDrawItem{};
        item.kind = kind;
        item.rect = {0.0f, 0.0f, size, size};
        item.color = Color::White();
        return item;
      };
      add(UiDrawKind::Image).sprite = Sprite::RoundedRectangle(1.0f);
      // Left out when the texture step returned no name to draw with.
      if (!warmUpTexture.empty()) add(UiDrawKind::Image).sprite = Sprite::Texture(warmUpTexture);
      UiDrawItem& label = add(UiDrawKind::Text);
      label.text = "0123456789";
      label.fontSize = 16.0f;
      glViewport(0, 0, kWarmUpPixels, kWarmUpPixels);
      const Matrix4x4 toClip = PixelsToClip(kWarmUpPixels, kWarmUpPixels);
      for (const UiDrawCanvas& canvas : warmUpList.Canvases()) {
        // Placements point into warmUpList, so the list must not change until the draws are done.
        const UiCanvasPlacement placement{&warmUpList, &canvas, toClip, 1.0f};
        if (world) {
          // The placement already maps canvas units to clip space, so no further view projection
          // is applied.
          DrawWorldUi({&placement, 1}, Matrix4x4::Identity());
        } else {
          DrawScreenUi({&placement, 1}, kWarmUpPixels, kWarmUpPixels);
        }
      }
      RestoreSceneDepth();
      return;
    }
    default:
      return;
  }
}

void GlRenderer::Finish() const { glFinish(); }

void GlRenderer::Render(Application& app, int32_t width, int32_t height) {
  // A size of zero, as a minimised window may report, would otherwise divide by zero in the aspect
  // ratio and in PixelsToClip.
  width = std::max(width, 1);
  height = std::max(height, 1);
  ui.BeginFrame();
  if (warmUpStep < kWarmUpSteps) WarmUp();
  stats = {};  // After the warm-up: its draws do not count.
  // Set again here because the warm-up may have shrunk the viewport to its corner.
  glViewport(0, 0, width, height);

  const Camera* camera = Camera::Main();
  const Color background = camera ? camera->BackgroundColor() : kNoCameraBackground;
  // glClear respects the depth mask; with writes off, the depth buffer would keep its old
  // contents.
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const RenderList* lists[2];
  size_t listCount = 0;
  // The kept scene goes first and the active one last, so the last entry is the preferred one. A
  // scene without a RenderList takes no slot.
  for (Scene* scene : {&app.Scenes().PersistentScene(), &app.Scenes().ActiveScene()}) {
    if (const RenderList* list = scene->FindService<RenderList>()) lists[listCount++] = list;
  }

  Matrix4x4 viewProjection;
  if (camera) {
    // Taken from the size being drawn, not from Camera::Aspect, which reads the application's
    // screen.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    viewProjection = camera->ProjectionMatrix(aspect) * camera->WorldToCameraMatrix();
    SceneView view;
    view.viewProjection = viewProjection;
    view.cameraPosition = camera->GetTransform().Position();
    view.cameraForward = camera->GetTransform().Forward();
    view.cameraRight = camera->GetTransform().Right();
    view.cameraUp = camera->GetTransform().Up();
    view.viewportHeight = static_cast<float>(height);
    // The active scene's light and settings win over the kept scene's.
    for (size_t i = listCount; i-- > 0;) {
      // The loop runs backwards: with two lists it looks at index 1, the active scene, then 0, and
      // stops at the first list that has a light.
      if (!lists[i]->Lights().empty()) {
        const DirectionalLight& light = *lists[i]->Lights().front();
        // Negated because shading needs the direction from the surface to the light, while
        // Direction is the way the light travels.
        view.toLight = -light.Direction();
        const Color color = light.LightColor();
        view.lightColor = {color.r * light.Intensity(), color.g * light.Intensity(), color.b * light.Intensity(), 1};
        break;
      }
    }
    if (listCount > 0) {
      // Settings are not merged: the active scene's are used whole, or the kept scene's if the
      // active one has no list.
      const RenderSettings& settings = lists[listCount - 1]->Settings();
      view.ambient = settings.ambientColor;
      view.blobShadowOpacity = settings.blobShadowOpacity;
    }
    scene.Draw(view, {lists, listCount});
    stats.scene = scene.Stats();
  }
  DrawUi(app, camera, width, height, viewProjection);

  // Counts up first, so the sweep runs at frames 300, 600 and so on, after the scene has been
  // drawn.
  if (++frames % kMeshSweepInterval == 0) scene.SweepMeshes();
}

void GlRenderer::DrawUi(Application& app, const Camera* camera, int32_t width, int32_t height,
                        const Matrix4x4& viewProjection) {
  worldCanvases.clear();
  screenCanvases.clear();
  // The active scene's list holds the canvases of the scene kept across loads too.
  BuildUiDrawList(app.Scenes().ActiveScene(), app.GetScreen(), drawList);
  for (const UiDrawCanvas& canvas : drawList.Canvases()) {
    if (canvas.itemCount == 0) continue;
    if (canvas.renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
      // Positions here are already in pixels, so the placement adds nothing; DrawScreenUi maps
      // them to clip space. The pointers into drawList hold until it is built again.
      screenCanvases.push_back({&drawList, &canvas, Matrix4x4::Identity(), 1.0f});
    } else if (camera) {
      worldCanvases.push_back({&drawList, &canvas, canvas.canvasToWorld, 1.0f});
    }
  }

  if (camera && !worldCanvases.empty()) {
    // Turn each canvas to the camera, keep its place and size; draw the farthest first.
    const Transform& eye = camera->GetTransform();
    const Vector3 eyePosition = eye.Position();
    const Vector3 forward = eye.Forward();
    const Quaternion facing = eye.Rotation();
    // Half the visible height at a distance of one metre, used below to turn metres into pixels.
    const float tanHalf = std::tan(camera->FieldOfView() * Mathf::Deg2Rad * 0.5f);
    worldOrder.clear();
    for (size_t i = 0; i < worldCanvases.size(); ++i) {
      UiCanvasPlacement& placement = worldCanvases[i];
      const Matrix4x4& toWorld = placement.canvas->canvasToWorld;
      const Vector3 origin = toWorld.GetPosition();
      const float depth = Vector3::Dot(origin - eyePosition, forward);
      // Skips canvases at or behind the near plane. This also keeps depth above zero for the
      // division below; the orthographic branch does not divide by depth and needs no such check.
      if (!camera->Orthographic() && depth <= camera->NearClipPlane()) continue;
      const float unitX = Column(toWorld, 0).Magnitude();
      const float unitY = Column(toWorld, 1).Magnitude();
      // Rebuilt from position and scale alone, with the camera's rotation in place of the canvas's
      // own.
      placement.canvasToTarget = Matrix4x4::TRS(origin, facing, {unitX, unitY, 1.0f});
      // At height 1000, a 90 degree view (tanHalf 1) and depth 5, a metre covers 1000 / (2 * 5 *
      // 1) = 100 pixels; a canvas unit of 0.01 m then covers 1 pixel.
      const float pixelsPerMetre = camera->Orthographic()
                                       ? static_cast<float>(height) / (2.0f * camera->OrthographicSize())
                                       : static_cast<float>(height) / (2.0f * depth * tanHalf);
      placement.pixelsPerUnit = unitY * pixelsPerMetre;
      worldOrder.emplace_back(depth, i);
    }
    // Ties keep the list's order (std::sort, unlike stable_sort, needs no scratch memory).
    std::sort(worldOrder.begin(), worldOrder.end(), [](const auto& a, const auto& b) {
      // Depths 3, 7, 7 at indices 0, 1, 2 come out as 1, 2, 0. Far to near matters because world
      // canvases do not write depth, so nearer ones have to be painted over farther ones.
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    sorted.clear();
    // Copied into one contiguous run for the span; canvases skipped above have no entry in
    // worldOrder and drop out here.
    for (const auto& [depth, index] : worldOrder) sorted.push_back(worldCanvases[index]);
    DrawWorldUi(sorted, viewProjection);
    stats.worldCanvases = static_cast<int32_t>(sorted.size());
  }

  if (!screenCanvases.empty()) {  // Already by sorting order in the list.
    DrawScreenUi(screenCanvases, width, height);
    stats.screenCanvases = static_cast<int32_t>(screenCanvases.size());
  }
  // Runs even when no canvas was drawn, so the state after this method is the same in each case.
  RestoreSceneDepth();
}

void GlRenderer::DrawWorldUi(std::span<const UiCanvasPlacement> canvases, const Matrix4x4& viewProjection) {
  // Testing lets scene objects hide canvases behind them, and LEQUAL lets a canvas at exactly a
  // surface's depth show. With writes off, canvases do not cut into each other and the draw order
  // decides.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  ui.Draw(canvases, viewProjection);
  // Added up rather than assigned, since the world and the screen pass both count towards the
  // frame.
  stats.uiDrawCalls += ui.DrawCalls();
}

void GlRenderer::DrawScreenUi(std::span<const UiCanvasPlacement> canvases, int32_t width, int32_t height) {
  // Screen canvases cover the scene whatever its depth; with the test disabled, GL writes no depth
  // either.
  glDisable(GL_DEPTH_TEST);
  ui.Draw(canvases, PixelsToClip(width, height));
  stats.uiDrawCalls += ui.DrawCalls();
}

}  // namespace Engine
