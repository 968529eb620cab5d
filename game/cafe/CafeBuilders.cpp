/*
 * Assembles a cafe from scene objects, meshes, storages and pads, and wires the references between
 * them. BuildCafe makes the controller first, then counter, waiting spots, display table, machine
 * station, cafe tables and bin, and stores in the controller the parts it works with at run time.
 * The helpers before it build one piece under a given parent and return references for the caller
 * to wire. Child positions are local, but the shared layout structs take positions passed through
 * TransformPoint, so a piece's root must be placed before they are filled. The station and the
 * tables end up inactive, for CafeController to activate from saved progress.
 */
#include "game/cafe/CafeBuilders.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/ui/Text.h"
#include "game/agents/DestinationPoint.h"
#include "game/cafe/CafeArt.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeCounter.h"
#include "game/cafe/CafeMachine.h"
#include "game/cafe/CafeMachineStorage.h"
#include "game/cafe/CafeTable.h"
#include "game/cafe/CafeTableFootHold.h"
#include "game/cafe/CafeTableTrashFootHold.h"
#include "game/cafe/HotChocoFootHold.h"
#include "game/cafe/HotChocoStorage.h"
#include "game/cafe/HotChocoTable.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/Table.h"
#include "game/floor/TipBox.h"
#include "game/floor/TipBoxFootHold.h"
#include "game/floor/TrashBinFoothold.h"
#include "game/player/CharacterModel.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

namespace {

using Engine::Vector3;

constexpr int32_t InputPlaces = 12;  ///< Chocolates stacked on the feeding pad's storage.
// Laid out as 2 rows of CupPlaces / 2 columns, here 2 x 3. Keep it even: the division drops a
// remainder, so 7 would still give 6 places.
constexpr int32_t CupPlaces = 6;
// Chairs and seat destinations both use this offset, so a customer's destination stays at the
// chair when it changes.
constexpr float SeatOffset = 0.95f;   ///< Seats and chairs from the table's centre along x. [m]
constexpr float WaitRowSide = -1.5f;  ///< The waiting row beside the queue, in the counter's x. [m]

// Name and mesh are taken by value and moved on, so a caller can pass temporaries without a
// further copy.
Engine::GameObject& Model(Engine::Scene& scene, std::string name, Engine::Transform& parent, Engine::MeshPtr mesh,
                          Vector3 localPosition) {
  Engine::GameObject& object = scene.CreateChild(std::move(name), parent, localPosition);
  AddColouredMesh(object, std::move(mesh), Engine::Color::White());
  return object;
}

// Makes a one-shot effect: with looping off, one play lasts 0.6 s and then ends. The caller keeps
// the returned particle system in the effect field of its station or table.
Engine::ParticleSystem& Effect(Engine::Scene& scene, Engine::Transform& parent, Vector3 localPosition) {
  Engine::GameObject& object = scene.CreateChild("Effect", parent, localPosition);
  auto& particles = object.AddComponent<Engine::ParticleSystem>();
  particles.duration = 0.6f;
  particles.looping = false;
  object.AddComponent<Engine::ParticleRenderer>();
  return particles;
}

// Puts the Animator and the AnimationPlayer on the same object and links them, so the caller
// stores only the player and reaches the animator through it.
AnimationPlayer& Animated(Engine::GameObject& object, std::shared_ptr<const Engine::AnimatorController> controller) {
  auto& animator = object.AddComponent<Engine::Animator>();
  animator.SetController(std::move(controller));
  AnimationPlayer& player = object.AddComponent<AnimationPlayer>();
  player.animator = animator;
  return player;
}

/// One machine on the station's counter top: body, jar with liquid slots and rising liquid, the
/// lid, the cup place at the spout and the count label.
CafeMachine& BuildMachine(Engine::Scene& scene, int32_t index, Engine::Transform& parent, Vector3 localPosition) {
  Engine::GameObject& object = scene.CreateChild("CafeMachine_" + std::to_string(index), parent, localPosition);
  Engine::Transform& transform = object.GetTransform();
  CafeMachine& machine = object.AddComponent<CafeMachine>();
  machine.index = index;

  // Body, jar and lid hang under Model, so an animation that moves Model carries all three.
  // Liquid, slots, cup place and label are children of the machine itself and stay where they are.
  Engine::GameObject& model = scene.CreateChild("Model", transform, Vector3::Zero());
  Model(scene, "Body", model.GetTransform(), CafeMachineBodyMesh(), Vector3::Zero());
  // Shared origin of jar, lid, liquid and liquid slots. Move the jar here and they all follow; the
  // jar's own origin sits half of CafeJarHeight above it, the lid's a full height above.
  const Vector3 jarBase{0.0f, 0.27f, -0.02f};
  Model(scene, "Jar", model.GetTransform(), CafeMachineJarMesh(), jarBase + Vector3{0, CafeJarHeight * 0.5f, 0});
  Engine::GameObject& lid = scene.CreateChild("Lid", model.GetTransform(), jarBase + Vector3{0, CafeJarHeight, 0.28f});
  AddColouredMesh(lid, CafeMachineLidMesh(), Engine::Color::White());
  machine.machineAnimator = Animated(model, CafeMachineController());
  machine.machineAnimationKey = CafeMachineAnimationKeys();

  // The liquid gets a root and an animator of its own, so its level can be animated independently
  // of the Model animation.
  Engine::GameObject& liquidRoot = scene.CreateChild("LiquidAnimation", transform, jarBase);
  Engine::GameObject& liquid = scene.CreateChild("Liquid", liquidRoot.GetTransform(), Vector3::Zero());
  AddColouredMesh(liquid, CafeMachineLiquidMesh(), Engine::Color::White());
  machine.liquidAnimator = Animated(liquidRoot, CafeLiquidController());
  machine.liquidAnimationKey = CafeLiquidAnimationKeys();
  for (int32_t k = 0; k < CafeMachineLiquidSteps; ++k) {
    // Slots stand a quarter turn apart on a circle of radius 0.1: k = 0 gives the offset (0.1, 0,
    // 0), k = 2 turns by 180 degrees and gives (-0.1, 0, 0). A fifth slot would turn by 360
    // degrees and land on the first.
    const float angle = 90.0f * static_cast<float>(k);
    const Vector3 offset = Engine::Quaternion::Euler(0.0f, angle, 0.0f) * Vector3{0.1f, 0.0f, 0.0f};
    machine.inLiquidChocoTransArray.emplace_back(
        scene.CreateChild("LiquidSlot_" + std::to_string(k), transform, jarBase + offset + Vector3{0, 0.25f, 0})
            .GetTransform());
  }
  Engine::GameObject& cupPlace = scene.CreateChild("CupTrans", transform, {0.0f, 0.3f, -0.2f});
  // The cup place starts inactive; the machine receives only its transform.
  cupPlace.SetActive(false);
  machine.cupTrans = cupPlace.GetTransform();
  Engine::GameObject& label = scene.CreateChild("Count", transform, {0.0f, 1.35f, 0.0f});
  machine.textObject = label;
  machine.countText = label.AddComponent<Engine::Text>();
  return machine;
}

// Carries the station's parts from BuildStation to BuildCafe, which hands them to the controller
// and to the result. The members are references to components on scene objects, so the struct owns
// nothing.
struct StationParts {
  Engine::GameObject& root;
  HotChocoTable& station;
  CafeMachineStorage& input;
  HotChocoStorage& cups;
  Table& machineTable;
};

// Builds the station from the storages outwards: pads, machines and the machine table all refer to
// the input or cup storage, so both storages have to exist before them.
StationParts BuildStation(Engine::Scene& scene, const CafeLayout& layout, Engine::Transform& parent) {
  Engine::GameObject& root = scene.CreateGameObject("HotChocoTable", &parent);
  Engine::Transform& transform = root.GetTransform();
  // Must come before the TransformPoint calls below, or storages and pads would be placed around
  // the wrong origin.
  transform.SetPosition(layout.stationPosition);
  HotChocoTable& station = root.AddComponent<HotChocoTable>();
  // A negative machineTableIndex means the index right after the display table's: with the
  // defaults 0 and -1 the station gets 1. The station and its machine table share this value.
  const int32_t stationIndex = layout.machineTableIndex >= 0 ? layout.machineTableIndex : layout.hotChocoTableIndex + 1;
  station.index = stationIndex;

  // Level 0 shows one machine on a short counter; level 1 a long counter with the second one.
  const float top = CafeStationTopHeight;
  for (int32_t level = 0; level < 2; ++level) {
    Engine::GameObject& levelRoot = scene.CreateChild("Level_" + std::to_string(level), transform, Vector3::Zero());
    Model(scene, "Counter", levelRoot.GetTransform(), CafeStationBaseMesh(level), {level > 0 ? 0.9f : 0.0f, 0, 0});
    levelRoot.SetActive(level == 0);
    // Pushed in level order, so the position in levelObject is the level; the second machine below
    // relies on entry 1 being the long counter.
    station.levelObject.emplace_back(levelRoot);
  }
  // Local cup storage places, one per level. Entry 0 also positions the cup storage below, so the
  // station starts out matching level 0.
  station.levelStorageTrans = {{0.8f, top, 0.0f}, {2.6f, top, 0.0f}};
  station.effect = Effect(scene, transform, {0.0f, 1.5f, 0.0f});
  station.staffPos = scene.CreateChild("StaffPos", transform, {0.8f, 0.0f, -1.2f}).GetTransform();

  StorageLayout inputLayout;
  inputLayout.name = "CafeMachineStorage";
  inputLayout.position = transform.TransformPoint({-0.8f, top, 0.0f});
  // The input storage, the feeding pad and the machine table all take machineChocolate; they must
  // agree, since all three work on the same stock.
  inputLayout.targetData = layout.machineChocolate;
  inputLayout.layers = InputPlaces;
  inputLayout.spacing = {0.35f, 0.1f, 0.35f};
  inputLayout.pointerOffset = {0.0f, 1.4f, 0.0f};
  auto& input = BuildStorage<CafeMachineStorage>(scene, inputLayout, &transform);
  input.isMachine = true;
  station.cafeMachineStorage = input;

  StorageLayout cupLayout;
  cupLayout.name = "HotChocoStorage";
  // The level places are local to the station while the layout wants a scene position, hence the
  // conversion.
  cupLayout.position = transform.TransformPoint(station.levelStorageTrans[0]);
  cupLayout.targetData = ChocoType::HotChocoCup;
  cupLayout.rows = 2;
  cupLayout.columns = CupPlaces / 2;
  cupLayout.spacing = {0.25f, 0.2f, 0.25f};
  cupLayout.pointerOffset = {0.0f, 1.2f, 0.0f};
  auto& cups = BuildStorage<HotChocoStorage>(scene, cupLayout, &transform);
  station.targetStorage = cups;

  FootHoldLayout feedLayout;
  feedLayout.name = "CafeTableFootHold";
  // Same x as the input storage, -0.8, so the pad lies straight in front of the stack it feeds.
  feedLayout.position = transform.TransformPoint({-0.8f, 0.0f, -1.3f});
  feedLayout.targetData = layout.machineChocolate;
  feedLayout.storage = &input;
  auto& feed = BuildFootHold<CafeTableFootHold>(scene, feedLayout, &transform);
  FootHoldLayout pickLayout;
  pickLayout.name = "HotChocoFootHold";
  // x = 1.7 is midway between the two cup storage places, (0.8 + 2.6) / 2, so the one pad lies
  // equally near the cups at either level.
  pickLayout.position = transform.TransformPoint({1.7f, 0.0f, -1.3f});
  pickLayout.targetData = ChocoType::HotChocoCup;
  pickLayout.storage = &cups;
  pickLayout.ringColor = Engine::Color::FromHex(0xF5C26B);
  BuildFootHold<HotChocoFootHold>(scene, pickLayout, &transform);

  CafeMachine& first = BuildMachine(scene, 0, transform, {0.0f, top, 0.05f});
  // Parented to the level 1 counter, so it stays hidden until that level is shown. The level root
  // has no offset, so the position still reads in station coordinates.
  CafeMachine& second = BuildMachine(scene, 1, station.levelObject[1]->GetTransform(), {1.8f, top, 0.05f});
  // Both machines are registered whatever the level, in index order, and share one input storage,
  // one cup storage and one feeding pad.
  for (CafeMachine* machine : {&first, &second}) {
    station.machines.emplace_back(*machine);
    machine->cafeMachineStorage = input;
    machine->hotChocoStorage = cups;
    machine->footHold = feed;
  }

  // The station's place in the display-table order: staff bring it chocolates like to a table.
  Engine::GameObject& tableObject = scene.CreateChild("MachineTable", transform, {-0.8f, 0.0f, -1.0f});
  Table& machineTable = tableObject.AddComponent<Table>();
  machineTable.index = stationIndex;
  machineTable.targetData = layout.machineChocolate;
  // No destination points are created for this table; its stock is the machines' input storage
  // itself, not a separate one.
  machineTable.hasDestinationData = false;
  machineTable.storage = input;
  machineTable.startTrans = input.GetTransform();

  // Done last, and on the root, so the whole station disappears at once while the level objects
  // keep their own active flags for when it is shown.
  root.SetActive(false);
  return {root, station, input, cups, machineTable};
}

// Builds one table with the models of both levels, its seats, cup and trash places, tip box and
// trash pad. The index becomes myIndex, by which the controller matches saved records to tables.
CafeTable& BuildCafeTable(Engine::Scene& scene, int32_t index, const CafeTableLayout& layout,
                          Engine::Transform& parent) {
  Engine::GameObject& root = scene.CreateGameObject("CafeTable_" + std::to_string(index), &parent);
  Engine::Transform& transform = root.GetTransform();
  // Position and yaw must be set before the tip box and trash pad are laid out, since those are
  // computed through this transform.
  transform.SetPositionAndRotation(layout.position, Engine::Quaternion::Euler(0.0f, layout.yaw, 0.0f));
  CafeTable& table = root.AddComponent<CafeTable>();
  table.myIndex = index;

  for (int32_t level = 0; level < 2; ++level) {
    const std::string suffix = "_" + std::to_string(level);
    Engine::GameObject& model = Model(scene, "Table" + suffix, transform, CafeTableMesh(level), Vector3::Zero());
    table.levelObject.emplace_back(model);
    Engine::GameObject& left = Model(scene, "Chair1" + suffix, transform, CafeChairMesh(level), {-SeatOffset, 0, 0});
    left.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
    table.chairLevelObject_1.emplace_back(left);
    Engine::GameObject& right = Model(scene, "Chair2" + suffix, transform, CafeChairMesh(level), {SeatOffset, 0, 0});
    right.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    table.chairLevelObject_2.emplace_back(right);
    // Table and chairs of a level are switched together: level 0 starts visible, level 1 hidden.
    for (Engine::GameObject* shown : {&model, &left, &right}) shown->SetActive(level == 0);
  }
  // The seat at -x comes first, in step with chairLevelObject_1 for that side and
  // chairLevelObject_2 for the other.
  for (float side : {-SeatOffset, SeatOffset}) {
    Engine::GameObject& seat = scene.CreateChild("Seat", transform, {side, 0.0f, 0.0f});
    table.destinationData.destinations.emplace_back(seat.AddComponent<DestinationPoint>());
  }
  // Cup places lie 0.1 above CafeTableTopHeight and trash points 0.05 lower, so both follow the
  // height of the table mesh.
  const float top = CafeTableTopHeight + 0.1f;
  for (const Vector3& place : {Vector3{-0.3f, top, 0.15f}, Vector3{0.3f, top, 0.15f}, Vector3{-0.3f, top, -0.15f},
                               Vector3{0.3f, top, -0.15f}}) {
    table.chocoTransList.emplace_back(scene.CreateChild("CupPlace", transform, place).GetTransform());
  }
  for (const Vector3& place :
       {Vector3{-0.25f, top - 0.05f, 0.0f}, Vector3{0.2f, top - 0.05f, 0.2f}, Vector3{0.1f, top - 0.05f, -0.25f}}) {
    table.trashPoint.emplace_back(scene.CreateChild("TrashPoint", transform, place).GetTransform());
  }
  table.effect = Effect(scene, transform, {0.0f, 1.2f, 0.0f});

  TipBoxLayout tipLayout;
  tipLayout.position = transform.TransformPoint({0.0f, 0.3f, 1.0f});
  // An offset takes only the table's rotation, not its position: at a yaw of 180 degrees (0, 0,
  // 1.1) becomes (0, 0, -1.1), which keeps the pad beyond the box as seen from the table.
  tipLayout.padOffset = transform.Rotation() * Vector3{0.0f, 0.0f, 1.1f};
  table.tipBox = BuildTipBox(scene, tipLayout, &transform).tipBox;

  FootHoldLayout trashLayout;
  trashLayout.name = "CafeTableTrashFootHold";
  // On the table's -z side, opposite the tip box on +z, so the two pads stay apart.
  trashLayout.position = transform.TransformPoint({0.0f, 0.0f, -1.4f});
  trashLayout.targetData = ChocoType::Trash;
  trashLayout.ringColor = Engine::Color::FromHex(0x9AA5B1);
  auto& trashPad = BuildFootHold<CafeTableTrashFootHold>(scene, trashLayout, &transform);
  trashPad.cafeTable = table;

  root.SetActive(false);
  return table;
}

}  // namespace

BuiltCafe BuildCafe(Engine::Scene& scene, const CafeLayout& layout, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  // Opens the batch that EndConstruction closes below. Keep the two paired: a return added between
  // them would leave the batch open.
  app.BeginConstruction();
  Engine::GameObject& root = scene.CreateGameObject("Cafe", parent);
  Engine::Transform& transform = root.GetTransform();
  CafeController& controller = root.AddComponent<CafeController>();
  controller.statInfo = layout.stat;

  CounterLayout counterLayout;
  counterLayout.name = "CafeCounter";
  counterLayout.type = CounterType::Cafe;
  counterLayout.position = layout.counterPosition;
  counterLayout.yawDegrees = layout.counterYaw;
  counterLayout.queuePoints = layout.counterQueuePoints;
  // The factory makes the counter a CafeCounter. Its return type has to be written out: a deduced
  // one would drop the reference and return a CafeCounter by value.
  BuiltCounter counter = BuildCounter(
      scene, counterLayout, [](Engine::GameObject& object) -> Counter& { return object.AddComponent<CafeCounter>(); },
      &transform);

  std::vector<Vector3> waitSpots = layout.waitSpots;
  if (waitSpots.empty()) {
    // Beside the queue, which runs from the counter along its -z.
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0.0f, layout.counterYaw, 0.0f);
    for (int32_t k = 0; k < layout.counterQueuePoints; ++k) {
      // Uses the queue's own spacing s, so spots lie at local z -1, -1 - s, -1 - 2s and so on, one
      // per queue point. The yaw is applied before the counter position is added.
      const Vector3 local{WaitRowSide, 0.0f, -1.0f - counterLayout.queueSpacing * static_cast<float>(k)};
      waitSpots.push_back(layout.counterPosition + turn * local);
    }
  }
  // CafeController::Awake initialises waitSpots and sizes the seat line from it, so every spot has
  // to be in the list before Awake runs.
  for (const Vector3& at : waitSpots) {
    Engine::GameObject& spot = scene.CreateGameObject("CafeWaitSpot", &transform);
    spot.GetTransform().SetPosition(at);
    controller.waitSpots.destinations.emplace_back(spot.AddComponent<DestinationPoint>());
  }

  TableLayout displayLayout;
  displayLayout.name = "HotChocoDisplayTable";
  displayLayout.targetData = ChocoType::HotChocoCup;
  displayLayout.index = layout.hotChocoTableIndex;
  displayLayout.position = layout.hotChocoTablePosition;
  BuiltTable display = BuildTable(scene, displayLayout, &transform);

  StationParts station = BuildStation(scene, layout, transform);
  controller.hotChocoTable = station.station;
  // The shelf is the station's own cup storage, so production staff take the cups that the
  // machines deliver.
  controller.shelfStorage = station.cups;
  Engine::GameObject& shelfPoint = scene.CreateGameObject("CafeShelfPoint", &transform);
  shelfPoint.GetTransform().SetPosition(layout.shelfPoint);
  controller.shelfPoint = shelfPoint.GetTransform();

  std::vector<CafeTable*> tables;
  // Table i gets index i and position i in cafeTables. OpenTable depends on that match, because it
  // picks a table by position and saves the same number as its record index.
  for (size_t i = 0; i < layout.tables.size(); ++i) {
    CafeTable& table = BuildCafeTable(scene, static_cast<int32_t>(i), layout.tables[i], transform);
    controller.cafeTables.emplace_back(table);
    tables.push_back(&table);
  }

  TrashBinLayout binLayout;
  binLayout.name = "CafeTrashBin";
  binLayout.position = layout.trashBinPosition;
  TrashBinFoothold& bin = BuildTrashBin(scene, binLayout, &transform);
  app.EndConstruction();
  // Aggregate initialisation: the values must stay in the order in which BuiltCafe declares its
  // members.
  return {controller, counter, display, station.machineTable, station.root, station.station, std::move(tables), bin};
}

}  // namespace Tavrin
