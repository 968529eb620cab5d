// The renderer drawing real scenes into an offscreen GL ES context, checked pixel by pixel.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 320;
constexpr Color kFloor = Color::FromHex(0xF0E0C0);

struct Pixel {
  int32_t r, g, b;
  int32_t Luminance() const { return (r * 3 + g * 6 + b) / 10; }
  bool Near(Color color, int32_t tolerance = 3) const {
    return std::abs(r - static_cast<int32_t>(std::lround(color.r * 255))) <= tolerance &&
           std::abs(g - static_cast<int32_t>(std::lround(color.g * 255))) <= tolerance &&
           std::abs(b - static_cast<int32_t>(std::lround(color.b * 255))) <= tolerance;
  }
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context = std::make_unique<Testing::GlTestContext>(kWidth, kHeight);
    if (!context->Failure().empty()) GTEST_SKIP() << "Render tests need a GL ES 3.0 context: " << context->Failure();
    context->DrawableSize(width, height);
    world.App().GetScreen().SetSize(width, height);
    renderer = GlRenderer::Create(GlRendererOptions::ForAssets(Testing::AssetDirectory()));
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    renderer.reset();
    context.reset();
  }

  /// A camera 10 m above the origin looking straight down: screen up is +z, right is +x, 10 m tall.
  Camera& TopDownCamera() {
    GameObject& object = world.Create("Camera");
    object.SetTag(std::string(Camera::MainCameraTag));
    object.GetTransform().SetPosition({0, 10, 0});
    object.GetTransform().SetEulerAngles({90, 0, 0});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    return camera;
  }
  MeshRenderer& AddMesh(MeshPtr mesh, Material material, Vector3 position) {
    GameObject& object = world.Create("Mesh");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<MeshRenderer>(std::move(mesh), material);
  }
  void AddFloor() { AddMesh(MeshBuilder::Plane(40, 40), Material{kFloor, Color::Black(), false}, {0, 0, 0}); }
  RectTransform& ScreenCanvas() {
    RectTransform& root = RectTransform::Create(world.ActiveScene(), "Canvas");
    root.GetGameObject().AddComponent<Canvas>();
    return root;
  }
  /// An element placed by its bottom-left corner and size in screen pixels (the canvas matches the
  /// reference height, so reference pixels are scaled by height / 1920).
  RectTransform& AddElement(RectTransform& canvas, float x, float y, float w, float h) {
    const float toReference = 1920.0f / static_cast<float>(height);
    RectTransform& rect = RectTransform::Create(world.ActiveScene(), "Element", &canvas.GetTransform());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({w * toReference, h * toReference});
    rect.SetAnchoredPosition({x * toReference, y * toReference});
    return rect;
  }

  void Render() {
    world.Step();
    renderer->Render(world.App(), width, height);
    ReadFramebuffer(width, height, pixels);
  }
  /// Pixel at screen position x right, y up from the bottom-left corner.
  Pixel At(float x, float y) const {
    const auto column = static_cast<int32_t>(x);
    const auto row = height - 1 - static_cast<int32_t>(y);
    const size_t index = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 4;
    return {pixels[index], pixels[index + 1], pixels[index + 2]};
  }
  Pixel AtWorld(const Camera& camera, Vector3 point) const {
    const Vector3 screen = camera.WorldToScreenPoint(point);
    return At(screen.x, screen.y);
  }
  /// Pixels darker than threshold inside the screen rectangle.
  int32_t DarkPixels(float x0, float y0, float x1, float y1, int32_t threshold = 120) const {
    int32_t count = 0;
    for (float y = std::max(y0, 0.0f); y < std::min(y1, static_cast<float>(height)); y += 1.0f) {
      for (float x = std::max(x0, 0.0f); x < std::min(x1, static_cast<float>(width)); x += 1.0f) {
        if (At(x, y).Luminance() < threshold) ++count;
      }
    }
    return count;
  }

  std::unique_ptr<Testing::GlTestContext> context;
  Testing::TestWorld world;
  std::unique_ptr<GlRenderer> renderer;
  std::vector<uint8_t> pixels;
  int32_t width = kWidth;
  int32_t height = kHeight;
};

TEST_F(GlRendererTest, BoxShowsItsColourWhereTheCameraSeesIt) {
  Camera& camera = TopDownCamera();
  AddFloor();
  const Color red{0.9f, 0.1f, 0.2f};
  AddMesh(MeshBuilder::Box({2, 1, 2}), Material{red, Color::Black(), false}, {2.0f, 0.5f, 3.0f});
  Render();

  // Up and to the right of centre (+x, +z); not at the mirrored places.
  EXPECT_TRUE(AtWorld(camera, {2.0f, 1.0f, 3.0f}).Near(red)) << AtWorld(camera, {2.0f, 1.0f, 3.0f});
  EXPECT_TRUE(AtWorld(camera, {-2.0f, 0.0f, 3.0f}).Near(kFloor));
  EXPECT_TRUE(AtWorld(camera, {2.0f, 0.0f, -3.0f}).Near(kFloor));
  EXPECT_TRUE(At(static_cast<float>(width) / 2, static_cast<float>(height) / 2).Near(kFloor));

  // The PNG holds the same picture, top row first.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tavrin-render-test-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(WritePng(file.string(), width, height, pixels));
  int w = 0, h = 0, channels = 0;
  stbi_uc* loaded = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), loaded));
  stbi_image_free(loaded);
  std::filesystem::remove(file);
}

TEST_F(GlRendererTest, LightBrightensTheFacesTurnedToIt) {
  GameObject& eye = world.Create("Camera");
  eye.SetTag(std::string(Camera::MainCameraTag));
  eye.GetTransform().SetEulerAngles({45, 45, 0});
  eye.GetTransform().SetPosition(eye.GetTransform().Rotation() * Vector3{0, 0, -8});
  Camera& camera = eye.AddComponent<Camera>();
  GameObject& sun = world.Create("Sun");
  sun.GetTransform().SetEulerAngles({90, 0, 0});  // Straight down.
  sun.AddComponent<DirectionalLight>();
  AddMesh(MeshBuilder::Box({2, 2, 2}), Material{Color::FromHex(0x808080)}, {0, 0, 0});
  Render();

  const Pixel top = AtWorld(camera, {0, 1, 0});
  const Pixel side = AtWorld(camera, {0, 0, -1});
  const Pixel otherSide = AtWorld(camera, {-1, 0, 0});
  EXPECT_GT(top.Luminance(), side.Luminance() + 40) << top << " vs " << side;
  EXPECT_EQ(side.Luminance(), otherSide.Luminance());  // Both only get the ambient light.
}

TEST_F(GlRendererTest, BlobShadowDarkensTheFloorAroundACaster) {
  Camera& camera = TopDownCamera();
  AddFloor();
  MeshRenderer& box =
      AddMesh(MeshBuilder::Box({2, 1, 2}), Material{Color::White(), Color::Black(), false}, {0, 0.5f, 0});
  const Vector3 besideTheBox{1.15f, 0.0f, 0.0f};
  Render();
  const Pixel without = AtWorld(camera, besideTheBox);
  box.SetCastsBlobShadow(true);
  Render();
  const Pixel with = AtWorld(camera, besideTheBox);
  EXPECT_TRUE(without.Near(kFloor));
  EXPECT_LT(with.Luminance(), without.Luminance() - 8) << with << " vs " << without;
  EXPECT_TRUE(AtWorld(camera, {4.0f, 0.0f, 0.0f}).Near(kFloor));  // Soft and round: gone further out.
}

TEST_F(GlRendererTest, RepeatedMeshesDrawInOneInstancedCall) {
  TopDownCamera();
  const MeshPtr cube = MeshBuilder::Box({0.2f, 0.2f, 0.2f});
  for (int i = 0; i < 200; ++i) {
    AddMesh(cube, Material{Color(static_cast<float>(i) / 200.0f, 0.5f, 0.5f)},
            {static_cast<float>(i % 20) * 0.3f - 3.0f, 0, static_cast<float>(i / 20) * 0.3f});
  }
  AddMesh(MeshBuilder::Sphere(0.5f), Material{}, {0, 0, -2});
  AddMesh(cube, Material{}, {0, 20, 0});  // Above the camera: out of view.
  Render();
  EXPECT_EQ(renderer->Stats().scene.drawCalls, 2);
  EXPECT_EQ(renderer->Stats().scene.instances, 201);
  EXPECT_EQ(renderer->Stats().scene.culled, 1);
}

// A shape a few pixels across draws its stand-in (a fraction of the triangles), a large one in full,
// and the small one still shows in its colour.
TEST_F(GlRendererTest, SmallMeshesDrawTheirLowDetailStandIn) {
  const Camera& camera = TopDownCamera();  // 32 pixels a metre.
  AddFloor();
  const Color red = Color::FromHex(0xD03030);
  const MeshPtr pebble = MeshBuilder::Sphere(0.1f, 16, 8);
  const MeshPtr boulder = MeshBuilder::Sphere(1.0f, 16, 8);
  ASSERT_NE(pebble->LowDetail(), nullptr);
  AddMesh(pebble, Material{red, Color::Black(), false}, {-2, 0, 0});
  AddMesh(boulder, Material{red, Color::Black(), false}, {2, 0, 0});
  Render();
  const auto triangles = [](const MeshPtr& mesh) { return static_cast<int32_t>(mesh->Indices().size() / 3); };
  EXPECT_EQ(renderer->Stats().scene.triangles, triangles(pebble->LowDetail()) + triangles(boulder) + 2);
  EXPECT_TRUE(AtWorld(camera, {-2, 0, 0}).Near(red)) << AtWorld(camera, {-2, 0, 0});
}

// Something shown for the first time in play (a pad's ring, a locked place) must not upload its
// mesh then: meshes of hidden objects, and meshes swapped in while hidden, go up ahead (a few a
// frame; here the first frame takes them all).
TEST_F(GlRendererTest, HiddenObjectsMeshesUploadBeforeTheyShow) {
  TopDownCamera();
  AddFloor();
  GameObject& locked = world.Create("Locked");
  locked.SetActive(false);
  GameObject& ring = world.Create("Ring");
  ring.GetTransform().SetParent(&locked.GetTransform(), false);
  const MeshPtr built = MeshBuilder::Cylinder(0.5f, 0.05f, 24);
  ring.AddComponent<MeshRenderer>(built, Material{Color::White()});
  MeshRenderer& swapped = AddMesh(nullptr, Material{Color::White()}, {1, 0, 0});
  swapped.GetGameObject().SetActive(false);
  const MeshPtr later = MeshBuilder::Box({0.3f, 0.3f, 0.3f});
  swapped.SetSharedMesh(later);
  for (const MeshPtr& mesh : {built, later}) ASSERT_EQ(mesh->Gpu().cacheId, 0u);
  Render();
  EXPECT_NE(built->Gpu().cacheId, 0u);
  EXPECT_NE(built->LowDetail()->Gpu().cacheId, 0u);
  EXPECT_NE(later->Gpu().cacheId, 0u);
}

TEST_F(GlRendererTest, ScreenCanvasShapesAndFillsDrawOverTheScene) {
  TopDownCamera();
  AddFloor();
  AddMesh(MeshBuilder::Box({20, 1, 20}), Material{Color::Black(), Color::Black(), false}, {0, -1, 0});
  RectTransform& canvas = ScreenCanvas();
  const Color mint = Color::FromHex(0x40C090);
  AddElement(canvas, 20, 20, 80, 80).GetGameObject().AddComponent<Image>(Sprite::Circle(), mint);
  Image& bar = AddElement(canvas, 20, 200, 160, 40).GetGameObject().AddComponent<Image>(Sprite::Solid(), mint);
  bar.SetType(ImageType::Filled);
  bar.SetFillMethod(FillMethod::Horizontal);
  bar.SetFillAmount(0.5f);
  AddElement(canvas, 110, 20, 80, 80)
      .GetGameObject()
      .AddComponent<Image>(Sprite::Ring(10.0f * 1920.0f / kHeight), mint);
  Render();

  EXPECT_TRUE(At(60, 60).Near(mint)) << At(60, 60);        // Circle centre.
  EXPECT_TRUE(At(22, 22).Near(kFloor)) << At(22, 22);      // Corner of its rect, outside the circle.
  EXPECT_TRUE(At(60, 220).Near(mint)) << At(60, 220);      // First half of the bar.
  EXPECT_TRUE(At(140, 220).Near(kFloor)) << At(140, 220);  // Second half: not filled.
  EXPECT_TRUE(At(150, 60).Near(kFloor)) << At(150, 60);    // Ring centre is open.
  EXPECT_TRUE(At(150, 24).Near(mint)) << At(150, 24);      // On the ring.
}

TEST_F(GlRendererTest, TextAppearsInsideItsRectOnly) {
  TopDownCamera();
  AddFloor();
  RectTransform& canvas = ScreenCanvas();
  auto& text =
      AddElement(canvas, 20, 150, 160, 40).GetGameObject().AddComponent<Text>("Hello", 30.0f * 1920.0f / kHeight);
  text.SetColor(Color::FromHex(0x402010));
  Render();
  EXPECT_GT(DarkPixels(20, 150, 180, 190), 60);
  EXPECT_EQ(DarkPixels(0, 0, static_cast<float>(width), 145), 0);
  EXPECT_EQ(DarkPixels(0, 195, static_cast<float>(width), static_cast<float>(height)), 0);
  EXPECT_EQ(renderer->Text().StringCount(), 1u);
}

// Money counts change all the time: each new string is kept until the cache is full, then the
// cache starts afresh at the next frame and draws strings again as they come.
TEST_F(GlRendererTest, TextCacheKeepsStringsUntilFullThenStartsAfresh) {
  GlTextCache& text = renderer->Text();
  const TextImage* first = text.Get("1,250", 24, false);
  ASSERT_NE(first, nullptr);
  const int32_t width = first->width;
  EXPECT_EQ(text.Get("1,250", 24, false), first);
  EXPECT_NE(text.Get("1,250", 24, true), first) << "the bold one is another string";
  for (size_t i = 0; text.StringCount() <= GlTextCache::StringLimit; ++i) {
    ASSERT_NE(text.Get(std::to_string(i), 12, false), nullptr) << i;
  }
  EXPECT_NE(text.Get("1,250", 24, false), nullptr) << "a kept string is lost before the frame ends";
  text.BeginFrame();
  EXPECT_EQ(text.StringCount(), 0u);
  const TextImage* again = text.Get("1,250", 24, false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width, width);
  EXPECT_EQ(text.StringCount(), 1u);
}

TEST_F(GlRendererTest, WorldLabelFacesTheCameraEvenWhenTurnedAway) {
  Camera& camera = TopDownCamera();
  AddFloor();
  RectTransform& label = RectTransform::Create(world.ActiveScene(), "Label");
  label.GetGameObject().AddComponent<Canvas>(CanvasRenderMode::WorldSpace);
  label.SetSizeDelta({300, 100});
  label.GetTransform().SetPosition({0, 1, 2});
  label.GetTransform().SetEulerAngles({0, 180, 0});  // Edge-on and backwards as placed.
  label.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  RectTransform& textRect = RectTransform::Create(world.ActiveScene(), "Text", &label.GetTransform());
  textRect.SetSizeDelta({300, 100});
  textRect.GetGameObject().AddComponent<Text>("88", 90.0f).SetColor(Color::FromHex(0x301808));
  Render();

  const Vector3 center = camera.WorldToScreenPoint({0, 1, 2});
  // 3 m x 1 m at 32 pixels a metre, around the label's place.
  EXPECT_GT(DarkPixels(center.x - 48, center.y - 16, center.x + 48, center.y + 16), 40);
  EXPECT_EQ(DarkPixels(0, 0, static_cast<float>(width), center.y - 20), 0);
}

TEST_F(GlRendererTest, LiveParticlesShowAsSoftDiscs) {
  Camera& camera = TopDownCamera();
  AddFloor();
  GameObject& effect = world.Create("Effect");
  effect.GetTransform().SetPosition({-2, 1, -2});
  auto& particles = effect.AddComponent<ParticleSystem>();
  particles.startSpeed = {0, 0};
  particles.startSize = {1.0f, 1.0f};
  particles.startLifetime = {5, 5};
  particles.startColor = Color::FromHex(0x2040E0);
  particles.rateOverTime = 0;
  particles.bursts = {{0.0f, 5}};
  effect.AddComponent<ParticleRenderer>();
  particles.Play();
  Render();
  ASSERT_GT(particles.ParticleCount(), 0);
  const Pixel center = AtWorld(camera, {-2, 1, -2});
  EXPECT_GT(center.b, center.r + 100) << center;
  EXPECT_TRUE(AtWorld(camera, {-2, 1, -1.2f}).Near(kFloor));  // Soft disc of 1 m: nothing 0.8 m out.

  effect.GetComponent<ParticleRenderer>()->SetEnabled(false);
  Render();
  EXPECT_TRUE(AtWorld(camera, {-2, 1, -2}).Near(kFloor));
}

}  // namespace
