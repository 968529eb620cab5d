/*
 * Assembles a display table or a stock shelf from meshes, a storage, destination points and a pad,
 * and wires the references between them. Both builders work in the same order: the object, then
 * its storage, then the pad, which needs a pointer to that storage. Everything happens inside one
 * construction batch, so the parts are linked before they wake. What should stay hidden until
 * opening hangs below an object that is switched off.
 */
#include "game/floor/DisplayBuilders.h"

#include "engine/core/Application.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "game/agents/DestinationPoint.h"
#include "game/data/Const.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/MachineTableArt.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

namespace {

constexpr Engine::Color kWood = Engine::Color::FromHex(0xC98E5A);
constexpr Engine::Color kWoodDark = Engine::Color::FromHex(0x9C6A40);
constexpr Engine::Color kShelving = Engine::Color::FromHex(0xD9B48A);
// Follows from TableMesh: the top slab is centred at 0.78 and is 0.12 thick, so its surface lies
// at 0.78 + 0.06 = 0.84. Change them together, or the candy machine will float or sink.
constexpr float kTableTop = 0.84f;  ///< Height of the table's top surface. [m]

Engine::MeshPtr TableMesh() {
  // Built on the first call and shared by all tables, since no layout value affects its shape.
  static const Engine::MeshPtr mesh = Engine::MeshBuilder::Compose(
      "DisplayTable", {{Engine::MeshBuilder::RoundedBox({1.6f, 0.12f, 1.1f}, 0.04f, 1, kWood), {0, 0.78f, 0}},
                       {Engine::MeshBuilder::RoundedBox({1.4f, 0.72f, 0.9f}, 0.05f, 1, kWoodDark), {0, 0.36f, 0}}});
  return mesh;
}

Engine::MeshPtr ShelfMesh(int32_t layers) {
  std::vector<Engine::MeshPart> parts;
  parts.push_back({Engine::MeshBuilder::RoundedBox({1.8f, 0.08f, 0.7f}, 0.02f, 1, kShelving), {0, 0.04f, 0}});
  // Boards sit 0.5 apart from 0.45 upwards, so three layers give 0.45, 0.95 and 1.45. BuildShelf
  // places the goods with the same 0.5 step, starting at 0.55, which is just above the first
  // board's surface at 0.48.
  for (int32_t layer = 0; layer < layers; ++layer) {
    parts.push_back({Engine::MeshBuilder::RoundedBox({1.8f, 0.06f, 0.7f}, 0.02f, 1, kShelving),
                     {0, 0.45f + 0.5f * static_cast<float>(layer), 0}});
  }
  // The back and sides rise past the top board: three layers give a height of 2.0, against a top
  // board at 1.45. Centring them at half the height stands them on the floor.
  const float height = 0.5f + 0.5f * static_cast<float>(layers);
  parts.push_back({Engine::MeshBuilder::Box({1.84f, height, 0.06f}, kWoodDark), {0, height * 0.5f, 0.34f}});
  for (float side : {-0.9f, 0.9f}) {
    parts.push_back({Engine::MeshBuilder::Box({0.06f, height, 0.7f}, kWoodDark), {side, height * 0.5f, 0}});
  }
  return Engine::MeshBuilder::Compose("Shelving", parts);
}

}  // namespace

BuiltTable BuildTable(Engine::Scene& scene, const TableLayout& layout, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::GameObject& root = scene.CreateGameObject(layout.name, parent);
  root.GetTransform().SetPosition(layout.position);
  Table& table = root.AddComponent<Table>();
  table.targetData = layout.targetData;
  table.index = layout.index;

  Engine::GameObject& visible = scene.CreateGameObject("Visible", &root.GetTransform());
  visible.AddComponent<Engine::MeshRenderer>(TableMesh());
  AddFurnitureFootprint(visible, {1.4f, 0.9f});  // The legs' block; customers stand clear of it.
  // The storage, effect and pad are children of this object and stay inactive with it until the
  // table opens. The customer spots hang on the root instead, so this switch does not touch them.
  visible.SetActive(false);
  table.parentObject = visible;

  StorageLayout places;
  places.name = "Goods";
  places.targetData = layout.targetData;
  if (Const::Choco::IsMachine(layout.targetData)) {
    // A candy machine on the table: the candies heap in its hopper (four cups' worth) and pour
    // from its front into the customers' cups; its animations play as the storage fills.
    const BuiltCandyMachine machine =
        BuildCandyMachine(scene, visible.GetTransform(), {0.0f, kTableTop, 0.0f}, layout.targetData);
    places.rows = 2;
    places.columns = 4;
    places.layers = 2;
    places.spacing = {0.13f, 0.08f, 0.16f};
    // The place grid starts from the hopper's world position, just as the plain table below starts
    // from layout.position. The storage therefore has to be built after the machine.
    places.position = machine.hopper.Position() + Engine::Vector3{0.0f, 0.07f, 0.0f};
    places.pointerOffset = {0.0f, 0.8f, 0.0f};
    table.storage = BuildStorage(scene, places, &visible.GetTransform());
    // TableFootHold reaches the machine's animations through the storage, so this link is what
    // lets the pad play them.
    table.storage->animationPlayer = machine.animation;
    table.startTrans = machine.chute;
  } else {
    // 2 x 3 x 2 gives 12 places. They start 0.9 above the floor, 0.06 over the table top.
    places.rows = 2;
    places.columns = 3;
    places.layers = 2;
    places.spacing = {0.4f, 0.12f, 0.3f};
    places.position = layout.position + Engine::Vector3{0.0f, 0.9f, 0.0f};
    places.pointerOffset = {0.0f, 1.0f, 0.0f};
    table.storage = BuildStorage(scene, places, &visible.GetTransform());
    Engine::GameObject& start = scene.CreateChild("StartTrans", visible.GetTransform(), {0.0f, 1.2f, 0.0f});
    table.startTrans = start.GetTransform();
  }

  for (int32_t spot = 0; spot < layout.customerSpots; ++spot) {
    Engine::GameObject& point = scene.CreateGameObject("CustomerSpot", &root.GetTransform());
    // Spreads the spots evenly from -0.6 to 0.6: two stand at the ends, three at -0.6, 0 and 0.6.
    // A single spot goes to the centre, which also avoids dividing by zero.
    const float x = layout.customerSpots > 1 ? -0.6f + 1.2f * static_cast<float>(spot) / static_cast<float>(layout.customerSpots - 1) : 0.0f;
    point.GetTransform().SetLocalPosition({x, 0.0f, 1.0f});
    table.destinationData.destinations.emplace_back(point.AddComponent<DestinationPoint>());
  }

  Engine::GameObject& effect = scene.CreateChild("OpenEffect", visible.GetTransform(), {0.0f, 1.0f, 0.0f});
  auto& particles = effect.AddComponent<Engine::ParticleSystem>();
  particles.duration = 0.6f;
  particles.looping = false;
  effect.AddComponent<Engine::ParticleRenderer>();
  table.createEffect = particles;

  FootHoldLayout pad;
  pad.name = layout.name + "Pad";
  pad.position = layout.position + layout.padOffset;
  pad.targetData = layout.targetData;
  // The table's pad and the table share one storage, so goods the player drops here are the ones
  // the table holds.
  pad.storage = table.storage.Get();
  pad.startDelayTime = 0.3f;
  pad.invokeDelayTime = 0.1f;
  TableFootHold& tablePad = BuildFootHold<TableFootHold>(scene, pad, &visible.GetTransform());
  app.EndConstruction();
  return {table, tablePad};
}

BuiltShelf BuildShelf(Engine::Scene& scene, const ShelfLayout& layout, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  StorageLayout places;
  places.name = layout.name;
  places.targetData = layout.targetData;
  places.position = layout.position;
  places.rows = 1;
  places.columns = layout.columns;
  places.layers = layout.layers;
  // The 0.5 between layers must match the board step in ShelfMesh, or the goods leave their
  // boards. With the default layout, 1 x 4 x 3 gives 12 places.
  places.spacing = {0.4f, 0.5f, 0.3f};
  places.firstPlace = {0.0f, 0.55f, 0.0f};
  places.isInitList = true;
  places.withPointer = false;
  Shelf& shelf = BuildStorage<Shelf>(scene, places, parent);
  Engine::GameObject& object = shelf.GetGameObject();
  object.AddComponent<Engine::MeshRenderer>(ShelfMesh(layout.layers));
  AddFurnitureFootprint(object, {1.7f, 0.6f});

  Engine::GameObject& spot = scene.CreateChild("StaffSpot", object.GetTransform(), {0.0f, 0.0f, -1.0f});
  shelf.destinationData.destinations.emplace_back(spot.AddComponent<DestinationPoint>());
  shelf.destinationData.Init();

  FootHoldLayout pad;
  pad.name = layout.name + "Pad";
  pad.position = layout.position + layout.padOffset;
  pad.targetData = layout.targetData;
  pad.storage = &shelf;
  pad.startDelayTime = 0.3f;
  pad.invokeDelayTime = 0.1f;
  ShelfFootHold& shelfPad = BuildFootHold<ShelfFootHold>(scene, pad, &object.GetTransform());
  // Switched off only after all parts are attached, yet still inside the batch. The staff spot and
  // the pad are children, so they go inactive along with the shelving.
  object.SetActive(false);
  app.EndConstruction();
  return {shelf, shelfPad};
}

}  // namespace Tavrin
