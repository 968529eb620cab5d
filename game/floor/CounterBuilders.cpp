/*
 * Assembles counters, the tip box and the trash bin from code and wires their components together.
 * BuildCounter makes a root that carries the Counter, a desk under it with the visible meshes and
 * the two pads, and a row of queue points; BuildTipBox and BuildTrashBin make one pad each. The
 * money and bag templates are registered on first request and found again later, so further
 * counters share them. Each build runs between BeginConstruction and EndConstruction, so a return
 * added in between has to close that bracket too.
 */
#include "game/floor/CounterBuilders.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/agents/DestinationPoint.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/ShoppingBag.h"
#include "game/floor/TipBox.h"
#include "game/floor/TipBoxFootHold.h"
#include "game/floor/TrashBinFoothold.h"

namespace Tavrin {

namespace {

constexpr Engine::Vector3 kNoteSize{0.32f, 0.05f, 0.18f};  ///< [m]
constexpr Engine::Color kNoteColor = Engine::Color::FromHex(0x5DBB63);
constexpr Engine::Color kDeskColor = Engine::Color::FromHex(0xB9804F);
constexpr Engine::Color kTillColor = Engine::Color::FromHex(0x3B4A5A);

// One box serves both the drawn notes and the size that Counter::GetPositionMoney reads, so
// changing kNoteSize changes the look and the spacing together.
Engine::MeshPtr NoteMesh() {
  static const Engine::MeshPtr mesh = Engine::MeshBuilder::Box(kNoteSize);
  return mesh;
}

Engine::GameObject& AddMesh(Engine::Scene& scene, std::string name, Engine::Transform& parent, Engine::MeshPtr mesh,
                            Engine::Color color, Engine::Vector3 localPosition) {
  Engine::GameObject& object = scene.CreateChild(std::move(name), parent, localPosition);
  object.AddComponent<Engine::MeshRenderer>(std::move(mesh), Engine::Material{color});
  return object;
}

/// World position of a point given in the local space of a root placed at position with yaw.
Engine::Vector3 WorldOf(Engine::Vector3 position, float yawDegrees, Engine::Vector3 local) {
  // A root at (4, 0, 2) with yaw 180 turns the local point (0, 0, 1.3) into (0, 0, -1.3), which
  // gives (4, 0, 0.7).
  return position + Engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f) * local;
}

}  // namespace

const Engine::Template& RegisterMoneyTemplate(Engine::TemplateRegistry& templates) {
  if (const Engine::Template* known = templates.Find(Const::Key::Money)) return *known;
  return RegisterItemTemplate(templates, std::string(Const::Key::Money), ChocoType::Money, NoteMesh(), kNoteColor);
}

const Engine::Template& RegisterShoppingBagTemplate(Engine::TemplateRegistry& templates) {
  if (const Engine::Template* known = templates.Find(Const::Key::ShoppingBag)) return *known;
  // The meshes are static, so bags made later share the three boxes. The bag starts with the
  // Dulcett mesh; Counter::CreateBag calls Init with its own kind after taking it from the pool.
  return templates.Register(std::string(Const::Key::ShoppingBag), [](Engine::Scene& scene) -> Engine::GameObject& {
    static const Engine::MeshPtr dulcett = Engine::MeshBuilder::Box({0.4f, 0.45f, 0.22f}, Engine::Color::FromHex(0xE8B86B));
    static const Engine::MeshPtr brolas = Engine::MeshBuilder::Box({0.4f, 0.45f, 0.22f}, Engine::Color::FromHex(0xD95F8C));
    static const Engine::MeshPtr cafe = Engine::MeshBuilder::Box({0.3f, 0.35f, 0.3f}, Engine::Color::FromHex(0x8B5A3C));
    Engine::GameObject& object = scene.CreateGameObject(std::string(Const::Key::ShoppingBag));
    auto& renderer = object.AddComponent<Engine::MeshRenderer>(dulcett);
    auto& bag = object.AddComponent<ShoppingBag>();
    bag.meshFilter = renderer;
    bag.meshList.push_back({Tavrin::CounterType::Dulcett, dulcett});
    bag.meshList.push_back({Tavrin::CounterType::Brolas, brolas});
    bag.meshList.push_back({Tavrin::CounterType::Cafe, cafe});
    return object;
  });
}

BuiltCounter BuildCounter(Engine::Scene& scene, const CounterLayout& layout, Engine::Transform* parent) {
  return BuildCounter(
      scene, layout, [](Engine::GameObject& root) -> Counter& { return root.AddComponent<Counter>(); }, parent);
}

// addCounter must add a Counter, or a type derived from it, to the root it is given and return it.
// What it sets in type, isOpenAtStart or the templates is overwritten below.
BuiltCounter BuildCounter(Engine::Scene& scene, const CounterLayout& layout,
                          const std::function<Counter&(Engine::GameObject&)>& addCounter, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::GameObject& root = scene.CreateGameObject(layout.name, parent);
  Engine::Transform& rootTransform = root.GetTransform();
  rootTransform.SetPositionAndRotation(layout.position, Engine::Quaternion::Euler(0.0f, layout.yawDegrees, 0.0f));
  Counter& counter = addCounter(root);
  counter.type = layout.type;
  counter.isOpenAtStart = layout.openAtStart;
  counter.moneyTemplate = &RegisterMoneyTemplate(app.Templates());
  counter.shoppingBag = &RegisterShoppingBagTemplate(app.Templates());

  Engine::GameObject& desk = scene.CreateGameObject("Desk", &rootTransform);
  Engine::Transform& deskTransform = desk.GetTransform();
  // Only the desk is hidden while the counter is closed. The root stays active, so
  // Counter::StartUp can run and show the desk later.
  counter.parent = desk;
  // Heights take boxes as centred on their origin: the 1.0 m top at 0.5 reaches from 0 to 1.0, and
  // the 0.3 m till at 1.15 stands on it from 1.0 to 1.3.
  AddMesh(scene, "CounterTop", deskTransform, Engine::MeshBuilder::Box({2.2f, 1.0f, 0.8f}), kDeskColor, {0, 0.5f, 0});
  AddFurnitureFootprint(desk, {2.0f, 0.6f});
  AddMesh(scene, "Till", deskTransform, Engine::MeshBuilder::Box({0.45f, 0.3f, 0.35f}), kTillColor, {0.6f, 1.15f, 0});
  counter.shoppingBagTrans = scene.CreateChild("BagPlace", deskTransform, {-0.3f, 1.0f, -0.1f}).GetTransform();
  Engine::Transform& pileCorner = scene.CreateChild("MoneyTrans", deskTransform, {-1.8f, 0.05f, -0.2f}).GetTransform();
  counter.moneyTrans = pileCorner;
  // The note mesh only spaces the pile: its renderer draws nothing.
  auto& noteSize = pileCorner.GetGameObject().AddComponent<Engine::MeshRenderer>(NoteMesh());
  noteSize.SetEnabled(false);
  counter.moneyMesh = noteSize;

  FootHoldLayout counterPadLayout;
  counterPadLayout.name = "CounterFootHold";
  counterPadLayout.position = WorldOf(layout.position, layout.yawDegrees, {0.0f, 0.0f, 1.3f});
  counterPadLayout.startDelayTime = layout.padStartDelay;
  // Both pads get the desk as parent, so they are deactivated together with it while the counter
  // is closed.
  auto& counterPad = BuildFootHold<CounterFootHold>(scene, counterPadLayout, &deskTransform);
  counterPad.counter = counter;

  FootHoldLayout moneyPadLayout;
  moneyPadLayout.name = "MoneyFootHold";
  moneyPadLayout.position = WorldOf(layout.position, layout.yawDegrees, {-2.2f, 0.0f, 0.9f});
  moneyPadLayout.startDelayTime = layout.padStartDelay;
  moneyPadLayout.invokeDelayTime = layout.moneyPadInterval;
  moneyPadLayout.ringColor = kNoteColor;
  auto& moneyPad = BuildFootHold<MoneyFootHold>(scene, moneyPadLayout, &deskTransform);
  moneyPad.targetCounter = counter;

  // The queue hangs under the root, not the desk, and so stays active while the desk is hidden.
  Engine::Transform& queue = scene.CreateChild("Queue", rootTransform, {0.0f, 0.0f, -1.0f}).GetTransform();
  for (int32_t i = 0; i < layout.queuePoints; ++i) {
    // Point 0 is the front. With a spacing of 0.8, point 2 lies at z -1.6 in the queue's space and
    // at -2.6 in the root's, on the side away from the counter pad.
    Engine::Transform& point = scene
                                   .CreateChild("Point_" + std::to_string(i), queue,
                                                {0.0f, 0.0f, -layout.queueSpacing * static_cast<float>(i)})
                                   .GetTransform();
    counter.destinationData.destinations.emplace_back(point.GetGameObject().AddComponent<DestinationPoint>());
  }
  app.EndConstruction();
  return {counter, counterPad, moneyPad};
}

BuiltTipBox BuildTipBox(Engine::Scene& scene, const TipBoxLayout& layout, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::GameObject& object = scene.CreateGameObject(layout.name, parent);
  Engine::Transform& transform = object.GetTransform();
  transform.SetPosition(layout.position);
  auto& box = object.AddComponent<TipBox>();
  box.moneyTemplate = &RegisterMoneyTemplate(app.Templates());
  // Half the box's height below the origin puts its top face level with the tip box's own
  // position.
  AddMesh(scene, "Box", transform, Engine::MeshBuilder::Box({0.5f, 0.3f, 0.5f}), Engine::Color::FromHex(0xC9A227),
          {0.0f, -0.15f, 0.0f});
  Engine::GameObject& sizer = scene.CreateGameObject("NoteSize", &transform);
  auto& noteSize = sizer.AddComponent<Engine::MeshRenderer>(NoteMesh());
  noteSize.SetEnabled(false);
  box.moneyMesh = noteSize;

  FootHoldLayout padLayout;
  padLayout.name = "TipBoxFootHold";
  padLayout.position = layout.position + layout.padOffset;
  // Drops the box's height so that the pad lies at floor level: a box at (1, 1.2, 3) with offset
  // (0, 0, -1) gives a pad at (1, 0, 2).
  padLayout.position.y = 0.0f;
  padLayout.startDelayTime = layout.padStartDelay;
  padLayout.invokeDelayTime = layout.padInterval;
  padLayout.ringColor = kNoteColor;
  auto& pad = BuildFootHold<TipBoxFootHold>(scene, padLayout, &transform);
  pad.tipBox = box;
  app.EndConstruction();
  return {box, pad};
}

TrashBinFoothold& BuildTrashBin(Engine::Scene& scene, const TrashBinLayout& layout, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  FootHoldLayout padLayout;
  padLayout.name = layout.name;
  padLayout.position = layout.position;
  padLayout.startDelayTime = layout.padStartDelay;
  padLayout.invokeDelayTime = layout.padInterval;
  padLayout.ringColor = Engine::Color::FromHex(0x9AA5B1);
  auto& pad = BuildFootHold<TrashBinFoothold>(scene, padLayout, parent);
  // The pad is the root here and the bin its child, 1.2 m away along z, so moving the pad moves
  // the bin too.
  Engine::Transform& padTransform = pad.GetTransform();
  Engine::GameObject& bin = AddMesh(scene, "Bin", padTransform, Engine::MeshBuilder::Cylinder(0.35f, 0.8f, 16),
                                    Engine::Color::FromHex(0x5E6B78), {0.0f, 0.4f, 1.2f});
  // In the pad's space this point is at (0, 0.5, 1.2): the bin's height of 0.4 plus 0.1.
  pad.targetTrans = scene.CreateChild("Inside", bin.GetTransform(), {0.0f, 0.1f, 0.0f}).GetTransform();
  app.EndConstruction();
  return pad;
}

}  // namespace Tavrin
