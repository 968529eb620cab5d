/*
 * Builds the candy machine from primitive shapes and wires up its animation. BuildCandyMachine
 * hangs named parts under one root, gives that root an Animator and an AnimationPlayer pointing at
 * it, and returns references for the caller to use. The controller's curves address the parts by
 * name, so the strings in CandyMachineController and BuildCandyMachine have to agree. The cabinet
 * and crank meshes and the controller are built once and shared, while the hopper, badge and light
 * meshes are made anew for each machine.
 */
#include "game/floor/MachineTableArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Const.h"
#include "game/floor/RotaterScrew.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

namespace {

using Engine::Color;
using Engine::MeshBuilder;
using Engine::Vector3;

constexpr Vector3 kCabinet{0.8f, 0.85f, 0.6f};  ///< [m]
constexpr float kHopperRadius = 0.36f;          ///< [m]
constexpr float kRimHeight = 0.1f;              ///< [m]
// One full turn takes 360 / 90 = 4 seconds.
constexpr float kCrankSpeed = 90.0f;            ///< [degrees / s]
constexpr Color kChrome = Color::FromHex(0xD7DCE3);

/// The cabinet in its family's colour, so the two halls read apart.
Engine::MeshPtr MakeCabinetMesh(Color cabinet) {
  // The body is lifted by half its height so that its base rests at y = 0, the table top. The
  // parts on the customers' side are placed from the front face at z = 0.6 / 2 = 0.3.
  return MeshBuilder::Compose(
      "CandyCabinet",
      {{MeshBuilder::RoundedBox(kCabinet, 0.06f, 1, cabinet), {0, kCabinet.y * 0.5f, 0}},
       {MeshBuilder::RoundedBox({kCabinet.x + 0.06f, 0.06f, kCabinet.z + 0.06f}, 0.02f, 1, kChrome), {0, 0.03f, 0}},
       // The chute at the customers' side and its little tray.
       {MeshBuilder::RoundedBox({0.26f, 0.22f, 0.12f}, 0.03f, 1, kChrome), {0, 0.3f, kCabinet.z * 0.5f + 0.04f}},
       {MeshBuilder::Box({0.3f, 0.03f, 0.16f}, Color::FromHex(0x5A5F66)), {0, 0.16f, kCabinet.z * 0.5f + 0.08f}}});
}

/// One cabinet mesh per family, shared by its machines (they draw in one batch).
Engine::MeshPtr CabinetMesh(ChocoType kind) {
  // Both meshes are built on the first call, whichever kind asks, and are kept until the program
  // ends.
  static const Engine::MeshPtr first = MakeCabinetMesh(Color::FromHex(0x8C6BD6));
  static const Engine::MeshPtr second = MakeCabinetMesh(Color::FromHex(0xE35D6A));
  return Const::Choco::IsBrolas(kind) ? second : first;
}

/// An open bowl: a floor disc and a ring of short staves, so the candies inside show.
Engine::MeshPtr HopperMesh(Color candy) {
  std::vector<Engine::MeshPart> parts;
  parts.push_back(
      {MeshBuilder::Cylinder(kHopperRadius, 0.03f, 14, Color(candy.r * 0.45f, candy.g * 0.45f, candy.b * 0.45f)),
       {0, 0.015f, 0}});
  constexpr int32_t staves = 14;
  for (int32_t i = 0; i < staves; ++i) {
    // Stave 1 stands at 360 / 14 = 25.7 degrees, which puts it at about x = 0.324, z = 0.156 on
    // the 0.36 circle.
    const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(staves);
    const float radians = angle * 3.14159265f / 180.0f;
    // The yaw is negative because the positions run from +x towards +z, while a positive yaw turns
    // +x towards -z; this keeps each stave's thin side facing outwards. A stave is 2 * 0.36 * 0.23
    // = 0.166 long and neighbours stand 0.160 apart, so they overlap slightly and the ring has no
    // gaps.
    parts.push_back({MeshBuilder::Box({0.05f, kRimHeight, 2.0f * kHopperRadius * 0.23f}, kChrome),
                     {kHopperRadius * std::cos(radians), kRimHeight * 0.5f, kHopperRadius * std::sin(radians)},
                     Engine::Quaternion::Euler(0.0f, -angle, 0.0f)});
  }
  return MeshBuilder::Compose("CandyHopper", parts);
}

/// A wheel turning about the node's x axis, with a handle so the turn shows.
Engine::MeshPtr CrankMesh() {
  // Lays the wheel's axis along x, the axis RotaterScrew turns about; without it the disc would
  // tumble end over end.
  const Engine::Quaternion alongX = Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f);
  static const Engine::MeshPtr mesh = MeshBuilder::Compose(
      "CandyCrank", {{MeshBuilder::Cylinder(0.16f, 0.05f, 12, kChrome), {}, alongX},
                     {MeshBuilder::Box({0.04f, 0.26f, 0.05f}, Color::FromHex(0x5A5F66)), {0.04f, 0.1f, 0}},
                     {MeshBuilder::Sphere(0.045f, 8, 5, Color::FromHex(0xF2C14E)), {0.08f, 0.22f, 0}}});
  return mesh;
}

Engine::GameObject& AddPart(Engine::Scene& scene, std::string name, Engine::Transform& parent, Vector3 position,
                            Engine::MeshPtr mesh) {
  Engine::GameObject& part = scene.CreateChild(std::move(name), parent, position);
  part.AddComponent<Engine::MeshRenderer>(std::move(mesh));
  return part;
}

}  // namespace

// BuildCandyMachine uses this colour twice, as it is for the badge and at 45 percent for the
// hopper floor, so a change here shows in both.
Color CandyColor(ChocoType kind) {
  switch (kind) {
    case ChocoType::Machine_Dulcett:
      return Color::FromHex(0x6B3A22);
    case ChocoType::Machine_Dulcett_White:
      return Color::FromHex(0xF3E9D7);
    case ChocoType::Machine_Glimms:
      return Color::FromHex(0x9A5530);
    case ChocoType::Machine_Glimms_White:
      return Color::FromHex(0xF6EEDF);
    case ChocoType::Machine_Brola:
      return Color::FromHex(0xE8553F);
    case ChocoType::Machine_Brola_Heart:
      return Color::FromHex(0xF27BA4);
    case ChocoType::Machine_Brola_Silver:
      return Color::FromHex(0xB8C4D6);
    default:
      return Color::White();
  }
}

std::shared_ptr<const Engine::AnimatorController> CandyMachineController() {
  // The lambda runs once, on the first call. The result is shared as const because every machine
  // plays from the same controller.
  static const std::shared_ptr<const Engine::AnimatorController> shared = [] {
    auto controller = std::make_shared<Engine::AnimatorController>("CandyMachine");
    controller->AddState({"Idle", 1.0f, true});
    Engine::AnimatorState fill{std::string(Const::AnimationKey::MachineFill), 0.35f, false};
    // Vector3::Up limits the squash to the hopper's height, whereas the cabinet curve below scales
    // all three axes.
    fill.pose.curves.push_back(
        {Engine::PoseProperty::Scale, "Hopper", Vector3::Up(), 1.0f, 0.7f, Engine::Ease::OutSine, true});
    fill.pose.curves.push_back(
        {Engine::PoseProperty::Scale, "Cabinet", Vector3::One(), 1.0f, 1.05f, Engine::Ease::OutSine, true});
    controller->AddState(std::move(fill));
    Engine::AnimatorState ready{"halfIdle", 1.2f, true};
    ready.pose.curves.push_back(
        {Engine::PoseProperty::Scale, "Light", Vector3::One(), 1.0f, 1.35f, Engine::Ease::InOutSine, true});
    controller->AddState(std::move(ready));
    return std::shared_ptr<const Engine::AnimatorController>(std::move(controller));
  }();
  return shared;
}

BuiltCandyMachine BuildCandyMachine(Engine::Scene& scene, Engine::Transform& parent, Vector3 tableTop, ChocoType kind) {
  Engine::Application& app = scene.App();
  // Has to be matched by the EndConstruction below, so an early return added in between would
  // leave construction open.
  app.BeginConstruction();
  Engine::GameObject& machine = scene.CreateChild("CandyMachine", parent, tableTop);
  Engine::Transform& root = machine.GetTransform();
  AddPart(scene, "Cabinet", root, {}, CabinetMesh(kind));
  Engine::GameObject& hopper = AddPart(scene, "Hopper", root, {0, kCabinet.y, 0}, HopperMesh(CandyColor(kind)));
  // The badge is 0.02 thick and centred 0.01 in front of the cabinet, so its back lies on the
  // front face. The 90 degree turn below points its flat side at the customers.
  AddPart(scene, "Badge", root, {0, kCabinet.y * 0.62f, kCabinet.z * 0.5f + 0.01f},
          MeshBuilder::Cylinder(0.13f, 0.02f, 12, CandyColor(kind)))
      .GetTransform()
      .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  AddPart(scene, "Light", root, {0.26f, kCabinet.y - 0.12f, kCabinet.z * 0.5f + 0.01f},
          MeshBuilder::Sphere(0.05f, 8, 5, Color::FromHex(0x7CE38B)));
  // The cabinet's side is at x = 0.4 and the wheel, 0.05 thick, is centred at 0.44, so it turns
  // 0.015 clear of the side.
  Engine::GameObject& crank =
      AddPart(scene, "Crank", root, {kCabinet.x * 0.5f + 0.04f, kCabinet.y * 0.45f, 0}, CrankMesh());
  crank.AddComponent<RotaterScrew>().rotationSpeed = kCrankSpeed;
  // A bare position without a renderer. The visible spout belongs to the cabinet mesh, so moving
  // one does not move the other.
  Engine::GameObject& chute = scene.CreateChild("Chute", root, {0, 1.02f, kCabinet.z * 0.5f + 0.05f});

  auto& animator = machine.AddComponent<Engine::Animator>();
  animator.SetController(CandyMachineController());
  auto& animation = machine.AddComponent<AnimationPlayer>();
  animation.animator = animator;
  app.EndConstruction();
  return {animation, hopper.GetTransform(), chute.GetTransform()};
}

}  // namespace Tavrin
