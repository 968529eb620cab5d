// One frame of a full store at 720 x 1280 in an offscreen GL ES context: 3000 meshes and 300 world
// labels (a badge and a count each), plus a screen canvas. Prints the frame time (glFinish
// included), draw calls, triangles' instances and heap allocations per frame. Run it with
// LP_NUM_THREADS=2 taskset -c 0,1 for the figure of a 2-core machine.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchTargets.h"
#include "engine/core/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

constexpr int32_t kWidth = 720;
constexpr int32_t kHeight = 1280;
// Every mesh object counts towards this total, the floor and the walls included; the last loop of
// BuildStore fills up whatever is left.
constexpr int32_t kMeshes = 3000;
constexpr int32_t kLabels = 300;

/// A store of 3000 meshes: 120 tables with 20 items each (boxes, cups and rounded boxes), 60
/// customers, 415 floor spots and plants, walls and the floor; 300 labels over tables, customers
/// and spots. Items and customers cast blob shadows. The camera sees the whole floor.
void BuildStore(Scene& scene) {
  GameObject& eye = scene.CreateGameObject("Camera");
  eye.SetTag(std::string(Camera::MainCameraTag));
  const Quaternion view = Quaternion::Euler(45, 45, 0);
  eye.GetTransform().SetRotation(view);
  // Turning the offset by the view's own rotation moves the eye 46 units back along its line of
  // sight, so it stays aimed at the origin whatever angles are chosen above.
  eye.GetTransform().SetPosition(view * Vector3{0, 0, -46});
  eye.AddComponent<Camera>().SetFieldOfView(40.0f);
  GameObject& sun = scene.CreateGameObject("Sun");
  sun.GetTransform().SetEulerAngles({55, -35, 0});
  sun.AddComponent<DirectionalLight>();

  int32_t meshes = 0;
  // All mesh objects are made through here, which keeps the meshes count right; the filler loop
  // below relies on it to stop. The mesh is passed as a shared handle, so thousands of objects
  // refer to a handful of meshes.
  auto add = [&](const MeshPtr& mesh, Color color, Vector3 position, float yaw, bool shadow) {
    GameObject& object = scene.CreateGameObject("Mesh");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles({0, yaw, 0});
    object.AddComponent<MeshRenderer>(mesh, Material{color}).SetCastsBlobShadow(shadow);
    ++meshes;
    return &object;
  };
  std::vector<Vector3> labelSpots;
  add(MeshBuilder::Plane(26, 26), Color::FromHex(0xF7E9CF), {0, 0, 0}, 0, false);
  const MeshPtr wall = MeshBuilder::Box({26, 2, 0.3f});
  for (int i = 0; i < 4; ++i) {
    const float angle = static_cast<float>(i) * 90.0f;
    // Rotating the offset (0, 1, 13) in quarter turns puts a wall on each edge of the 26 x 26
    // floor, 13 from its centre, and the same angle as yaw lines the wall up with that edge.
    add(wall, Color::FromHex(0xF2C6A0), Quaternion::Euler(0, angle, 0) * Vector3{0, 1, 13}, angle, false);
  }
  // The heights fit together: legs 0.7 high are centred at 0.35, and the 0.1 thick top at 0.75
  // rests on them.
  const MeshPtr table = MeshBuilder::Compose(
      "Table", {{MeshBuilder::Box({1.6f, 0.1f, 1.0f}), {0, 0.75f, 0}, {}, Vector3::One(), Color::FromHex(0xE3B58A)},
                {MeshBuilder::Box({0.1f, 0.7f, 0.1f}), {-0.7f, 0.35f, -0.4f}},
                {MeshBuilder::Box({0.1f, 0.7f, 0.1f}), {0.7f, 0.35f, -0.4f}},
                {MeshBuilder::Box({0.1f, 0.7f, 0.1f}), {-0.7f, 0.35f, 0.4f}},
                {MeshBuilder::Box({0.1f, 0.7f, 0.1f}), {0.7f, 0.35f, 0.4f}}});
  // Mesh and colour share the index kind, so both arrays must keep the same length and order.
  const MeshPtr items[3] = {MeshBuilder::Box({0.22f, 0.12f, 0.16f}), MeshBuilder::Cylinder(0.08f, 0.2f, 12),
                            MeshBuilder::RoundedBox({0.2f, 0.2f, 0.2f}, 0.04f, 1)};
  const uint32_t itemColors[3] = {0x8B5A3C, 0xFFFFFF, 0xF7A8C0};
  for (int t = 0; t < 120; ++t) {
    // Twelve columns by ten rows, with t / 12 as an integer division: t = 13 is column 1, row 1,
    // at x = -9 and z = -8.3.
    const Vector3 place{static_cast<float>(t % 12) * 2.0f - 11.0f, 0, static_cast<float>(t / 12) * 2.2f - 10.5f};
    add(table, Color::White(), place, 0, false);
    for (int i = 0; i < 20; ++i) {
      // Adding t shifts the pattern from table to table, so the 2400 items split evenly, 800 of
      // each kind.
      const int kind = (t + i) % 3;
      // A grid of 5 by 4 reaching 0.6 to either side in x and 0.33 in z, which keeps the item
      // centres on the 1.6 x 1.0 table top.
      const Vector3 offset{static_cast<float>(i % 5) * 0.3f - 0.6f, 0.9f, static_cast<float>(i / 5) * 0.22f - 0.33f};
      add(items[kind], Color::FromHex(itemColors[kind]), place + offset, static_cast<float>(i * 23), true);
    }
    labelSpots.push_back(place + Vector3{0, 1.6f, 0});
  }
  const MeshPtr customer = MeshBuilder::Compose(
      "Customer", {{MeshBuilder::Capsule(0.25f, 0.9f, 12), {0, 0.45f, 0}, {}, Vector3::One(), Color::FromHex(0x9EDFC8)},
                   {MeshBuilder::Sphere(0.2f, 12, 6), {0, 1.1f, 0}, {}, Vector3::One(), Color::FromHex(0xFFE0C2)}});
  for (int c = 0; c < 60; ++c) {
    const Vector3 place{static_cast<float>(c % 10) * 2.3f - 10.4f, 0, static_cast<float>(c / 10) * 3.9f - 9.5f};
    add(customer, Color::White(), place, static_cast<float>(c * 37), true);
    labelSpots.push_back(place + Vector3{0, 1.8f, 0});
  }
  const MeshPtr spot = MeshBuilder::Box({0.9f, 0.02f, 0.9f});
  const MeshPtr plant = MeshBuilder::Compose(
      "Plant", {{MeshBuilder::Cylinder(0.18f, 0.3f, 10), {0, 0.15f, 0}, {}, Vector3::One(), Color::FromHex(0xC98F64)},
                {MeshBuilder::Cone(0.25f, 0.6f, 10), {0, 0.6f, 0}, {}, Vector3::One(), Color::FromHex(0x7CC9A0)}});
  // By now there are 1 + 4 + 120 + 2400 + 60 = 2585 meshes, so this adds 415. It adapts when the
  // counts above change, but if they already reach kMeshes it adds nothing.
  for (int i = 0; meshes < kMeshes; ++i) {
    const Vector3 place{static_cast<float>(i % 24) * 1.05f - 12.1f, 0.01f, static_cast<float>(i / 24) * 1.4f - 12.0f};
    // A row has 24 places, an even number, so spots and plants form alternating columns.
    if (i % 2 == 0) {
      add(spot, Color::FromHex(0xB9C3F2), place, 0, false);
      // Tables and customers have taken 180 label places, so the first 120 spots get the rest and
      // later ones go without.
      if (labelSpots.size() < static_cast<size_t>(kLabels)) labelSpots.push_back(place + Vector3{0, 0.6f, 0});
    } else {
      add(plant, Color::White(), place, 0, false);
    }
  }

  for (size_t i = 0; i < labelSpots.size() && i < static_cast<size_t>(kLabels); ++i) {
    RectTransform& label = RectTransform::Create(scene, "Label");
    label.GetGameObject().AddComponent<Canvas>(CanvasRenderMode::WorldSpace);
    label.SetSizeDelta({200, 80});
    label.GetTransform().SetPosition(labelSpots[i]);
    // Scales the 200 x 80 layout units down to 0.8 x 0.32 in the world.
    label.GetTransform().SetLocalScale({0.004f, 0.004f, 0.004f});
    RectTransform& badge = RectTransform::Create(scene, "Badge", &label.GetTransform());
    badge.SetSizeDelta({200, 80});
    // A corner radius of 40 is half the badge's height, which makes its ends fully round.
    badge.GetGameObject().AddComponent<Image>(Sprite::RoundedRectangle(40), Color::FromHex(0xFFFFFF, 0.9f));
    RectTransform& count = RectTransform::Create(scene, "Count", &label.GetTransform());
    count.SetSizeDelta({200, 80});
    // The counts run from 0/40 to 39/40 and repeat, so the 300 labels show 40 different texts.
    count.GetGameObject().AddComponent<Text>(std::to_string(i % 40) + "/40", 50.0f).SetColor(Color::FromHex(0x5A3A28));
  }
  RectTransform& canvas = RectTransform::Create(scene, "Canvas");
  canvas.GetGameObject().AddComponent<Canvas>();
  RectTransform& money = RectTransform::Create(scene, "Money", &canvas.GetTransform());
  money.SetAnchors({0.5f, 1}, {0.5f, 1});
  money.SetSizeDelta({500, 120});
  money.SetAnchoredPosition({0, -120});
  money.GetGameObject().AddComponent<Text>("12.5K", 80.0f).SetColor(Color::FromHex(0x5A3A28));
}

void BM_StoreFrame(benchmark::State& state) {
  // Must be set before SDL's video starts. The last argument 0 leaves a driver chosen by the
  // caller in place.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str(), 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no SDL video");
    return;
  }
  {
    // The inner block ends the life of the window, the renderer and the application before SDL's
    // video is shut down after it.
    auto window = Platform::Window::Open({"bench", kWidth, kHeight, false});
    if (!window) {
      state.SkipWithError("no GL ES 3.0 context");
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return;
    }
    int32_t width = 0, height = 0;
    // The real drawable size is used for both the screen and the renderer, since it can differ
    // from the size asked for.
    window->DrawableSize(width, height);
    const std::string assets = std::string(TAVRIN_BENCH_SOURCE_DIR) + "/assets";
    auto renderer = GlRenderer::Create(GlRendererOptions::ForAssets(assets));
    Application app;
    app.GetScreen().SetSize(width, height);
    // BuildStore is registered as the scene at index 0, so loading that index is what fills the
    // store.
    app.Scenes().SetBuildList({{"Store", BuildStore}});
    app.Scenes().LoadSceneNow(0);
    GlRenderer* drawer = renderer.get();
    Application* target = &app;
    // Holds plain pointers, so it may be called only while the renderer and app are alive.
    const std::function<void()> render = [drawer, target, width, height] { drawer->Render(*target, width, height); };
    auto frame = [&] {
      app.Step(1.0f / 30.0f, render);
      // Waits until the GL work is done; otherwise the clock would mostly measure the queuing of
      // commands.
      glFinish();
    };
    for (int i = 0; i < 5; ++i) frame();  // Warm: meshes uploaded, text drawn once.

    // Read after the warm-up, so the first uploads and texts are not counted as steady
    // allocations.
    const uint64_t allocationsBefore = Bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    // One span over the whole loop, so frame_ms is a mean and a single slow frame raises it: 1500
    // ms over 150 frames gives 10 ms.
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = elapsed.count() / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCount() - allocationsBefore) / frames;
    // The stats are a reference obtained from the renderer, so they are copied into the counters
    // before it is reset below.
    const FrameStats& stats = renderer->Stats();
    state.counters["draw_calls"] = stats.scene.drawCalls + stats.uiDrawCalls;
    state.counters["instances"] = stats.scene.instances;
    state.counters["triangles"] = stats.scene.triangles;
    state.counters["world_labels"] = stats.worldCanvases;
    state.counters["blob_shadows"] = stats.scene.blobs;
    Bench::Report("render benchmark: full store at 720x1280", elapsed.count() / frames, "ms", Bench::Goal::AtMost,
                  12.0);
    // Released while the window still exists, because deleting GL objects needs its context.
    renderer.reset();
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// A fixed 150 frames, which is 5 s of game time at 1/30 s a step.
BENCHMARK(BM_StoreFrame)->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace

BENCHMARK_MAIN();
