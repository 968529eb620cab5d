// A store-sized stage: a 40 x 40 m floor, 30 shelves and tables (static colliders that are also
// navigation obstacles) and 20 trigger pads. Prints the navigation mesh build time, and the cost
// of one fixed step (navigation, physics, trigger callbacks) with 50 and 300 agents walking
// between random points, with heap allocations per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace Engine;

constexpr int32_t AgentLayer = 8;
constexpr float StoreHalfSize = 20.0f;

/// Walks to a new random point of the store each time it arrives.
class Wanderer final : public Component {
 public:
  void FixedUpdate() override {
    NavMeshAgent& agent = *GetComponent<NavMeshAgent>();
    if (!agent.HasArrived()) return;
    Random& random = App().GetRandom();
    agent.SetDestination({random.Range(-StoreHalfSize, StoreHalfSize), 0.0f, random.Range(-StoreHalfSize, StoreHalfSize)});
  }
};

class PadCounter final : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
  int64_t enters = 0;
  int64_t exits = 0;
};

std::vector<NavFloor> StoreFloor() { return {{{0, 0, 0}, {2 * StoreHalfSize, 2 * StoreHalfSize}}}; }

/// Six rows of five shelves and tables, of a few sizes, some turned; pads in front of some.
void BuildStore(Scene& scene) {
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 5; ++column) {
      const int index = row * 5 + column;
      GameObject& shelf = scene.CreateGameObject("Shelf");
      const Vector3 at{-16.0f + 8.0f * static_cast<float>(column), 0, -15.0f + 6.0f * static_cast<float>(row)};
      shelf.GetTransform().SetPosition(at);
      if (index % 4 == 3) shelf.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
      shelf.AddComponent<BoxCollider>().SetSize({index % 3 == 0 ? 4.0f : 3.0f, 1.5f, index % 2 == 0 ? 1.0f : 1.5f});
      shelf.AddComponent<NavObstacle>();
      if (index % 3 != 0) continue;
      GameObject& pad = scene.CreateGameObject("Pad");
      pad.GetTransform().SetPosition(at + Vector3{0, 0, -2});
      auto& box = pad.AddComponent<BoxCollider>();
      box.SetSize({1.5f, 0.1f, 1.5f});
      box.SetIsTrigger(true);
      pad.AddComponent<PadCounter>();
    }
  }
}

void BM_StoreNavMeshBuild(benchmark::State& state) {
  Application app;
  Scene& scene = app.Scenes().ActiveScene();
  BuildStore(scene);
  NavigationWorld& navigation = scene.Service<NavigationWorld>();
  int32_t polygons = 0;
  for (auto _ : state) {
    const NavMeshBuildResult result = navigation.BuildFromScene(StoreFloor());
    if (!result.succeeded) state.SkipWithError(result.error.c_str());
    polygons = result.polygonCount;
  }
  state.counters["polygons"] = polygons;
}

void BM_FixedStepWithAgents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Application app;
  Scene& scene = app.Scenes().ActiveScene();
  BuildStore(scene);
  NavigationWorld& navigation = scene.Service<NavigationWorld>();
  navigation.ReserveAgents(count);
  if (!navigation.BuildFromScene(StoreFloor()).succeeded) {
    state.SkipWithError("the store's navigation mesh did not build");
    return;
  }
  PhysicsWorld& physics = scene.Service<PhysicsWorld>();
  physics.SetLayerCollision(AgentLayer, AgentLayer, false);
  Random& random = app.GetRandom();
  for (int i = 0; i < count; ++i) {
    GameObject& agent = scene.CreateGameObject("Customer");
    agent.SetLayer(AgentLayer);
    agent.GetTransform().SetPosition({random.Range(-StoreHalfSize, StoreHalfSize), 0, random.Range(-StoreHalfSize, StoreHalfSize)});
    agent.AddComponent<Rigidbody>().SetBodyType(RigidbodyType::Kinematic);
    agent.AddComponent<CircleCollider>().SetRadius(0.3f);
    auto& walker = agent.AddComponent<NavMeshAgent>();
    walker.SetRadius(0.3f);
    agent.AddComponent<Wanderer>();
  }
  // Warm up: paths found, queues and Box2D's pair buffers at their working size.
  for (int i = 0; i < 500; ++i) app.Step(0.02f);

  int64_t entersBefore = 0;
  for (const PadCounter* pad : app.FindObjectsOfType<PadCounter>()) entersBefore += pad->enters;
  const uint64_t allocationsBefore = Bench::AllocationCount();
  uint64_t steps = 0;
  for (auto _ : state) {
    app.Step(0.02f);  // One fixed step per frame.
    ++steps;
  }
  const uint64_t allocations = Bench::AllocationCount() - allocationsBefore;
  int64_t enters = -entersBefore;
  for (const PadCounter* pad : app.FindObjectsOfType<PadCounter>()) enters += pad->enters;
  float speeds = 0.0f;
  for (const NavMeshAgent* agent : app.FindObjectsOfType<NavMeshAgent>()) speeds += agent->Velocity().Magnitude();
  state.counters["agents"] = navigation.ActiveAgentCount();
  state.counters["mean_speed"] = speeds / static_cast<float>(count);
  state.counters["bodies"] = physics.BodyCount();
  state.counters["pad_enters_per_step"] = steps ? static_cast<double>(enters) / static_cast<double>(steps) : 0.0;
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
}

}  // namespace

BENCHMARK(BM_StoreNavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedStepWithAgents)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
