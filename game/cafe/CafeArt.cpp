/*
 * Supplies the names, animation controllers and meshes of the cafe's furniture and machine.
 * Controllers drive model parts by node name ("Lid", "Body", "Liquid"), so a model built from
 * these meshes needs nodes with those names. The machine's controllers and meshes are built on the
 * first call and then shared, while station, table and chair meshes depend on a level and are
 * composed anew on each call. Part offsets are derived from the shared height constants, so
 * changing a height moves the parts with it.
 */
#include "game/cafe/CafeArt.h"

#include <string>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "game/cafe/CafeMachine.h"

namespace Tavrin {

namespace {

using Engine::Color;
using Engine::MeshBuilder;
using Engine::Vector3;

constexpr float LiquidLow = 0.04f;  ///< The liquid's height factor while empty.
constexpr float OpenLidDegrees = -80.0f;

// Scales the liquid along the up axis only. Equal ends hold a level still, which is how the
// "Empty" state uses it.
Engine::AnimationPose LiquidAt(float from, float to) {
  Engine::AnimationPose pose;
  pose.curves.push_back({Engine::PoseProperty::Scale, "Liquid", Vector3::Up(), from, to, Engine::Ease::OutSine});
  return pose;
}

// Both the key list and the liquid controller take their state names from here, so they cannot
// drift apart. Numbering starts at 0, giving Step_0 to Step_3 for four steps.
std::string StepName(int32_t step) { return "Step_" + std::to_string(step); }

}  // namespace

MachineAnimation CafeMachineAnimationKeys() { return {"Idle", "Make", "Open"}; }

LiquidAnimation CafeLiquidAnimationKeys() {
  LiquidAnimation keys;
  for (int32_t k = 0; k < CafeMachineLiquidSteps; ++k) keys.animationStepList.push_back(StepName(k));
  keys.fill = "Fill";
  return keys;
}

std::shared_ptr<const Engine::AnimatorController> CafeMachineController() {
  static const std::shared_ptr<const Engine::AnimatorController> shared = [] {
    auto controller = std::make_shared<Engine::AnimatorController>("CafeMachine");
    controller->AddState({"Idle", 1.0f, true});
    Engine::AnimatorState open{"Open", 0.5f, false};
    open.pose.curves.push_back(
        {Engine::PoseProperty::RotateAbout, "Lid", Vector3::Right(), 0.0f, OpenLidDegrees, Engine::Ease::OutBack});
    // The event name comes from CafeMachine's own constant; a literal here could fall out of step
    // with it.
    open.events.push_back({0.9f, std::string(CafeMachine::MakeEventName)});
    controller->AddState(std::move(open));
    Engine::AnimatorState make{"Make", 0.5f, false};
    // Start and end angle are the same, so the lid stays where "Open" left it while the body
    // pulses between 1 and 1.06 of its size.
    make.pose.curves.push_back(
        {Engine::PoseProperty::RotateAbout, "Lid", Vector3::Right(), OpenLidDegrees, OpenLidDegrees});
    make.pose.curves.push_back(
        {Engine::PoseProperty::Scale, "Body", Vector3::One(), 1.0f, 1.06f, Engine::Ease::InOutSine, true});
    controller->AddState(std::move(make));
    return std::shared_ptr<const Engine::AnimatorController>(std::move(controller));
  }();
  return shared;
}

std::shared_ptr<const Engine::AnimatorController> CafeLiquidController() {
  static const std::shared_ptr<const Engine::AnimatorController> shared = [] {
    auto controller = std::make_shared<Engine::AnimatorController>("CafeLiquid");
    controller->AddState({"Empty", 1.0f, true, 1.0f, {}, LiquidAt(LiquidLow, LiquidLow)});
    for (int32_t k = 0; k < CafeMachineLiquidSteps; ++k) {
      // With four steps the levels are 0.25, 0.5, 0.75 and 1. Without the float casts, integer
      // division would give 0 for the first three. Each step starts again from LiquidLow, not from
      // the level before it.
      const float level = static_cast<float>(k + 1) / static_cast<float>(CafeMachineLiquidSteps);
      controller->AddState({StepName(k), 0.8f, false, 1.0f, {}, LiquidAt(LiquidLow, level)});
    }
    controller->AddState({"Fill", 0.8f, false, 1.0f, {}, LiquidAt(LiquidLow, 1.0f)});
    return std::shared_ptr<const Engine::AnimatorController>(std::move(controller));
  }();
  return shared;
}

Engine::MeshPtr CafeMachineBodyMesh() {
  static const Engine::MeshPtr mesh = MeshBuilder::Compose(
      "CafeMachineBody",
      {{MeshBuilder::RoundedBox({0.8f, 0.25f, 0.7f}, 0.05f, 1, Color::FromHex(0xE4574B)), {0, 0.125f, 0}},
       {MeshBuilder::RoundedBox({0.8f, 1.05f, 0.22f}, 0.05f, 1, Color::FromHex(0xE4574B)), {0, 0.52f, 0.3f}},
       {MeshBuilder::Cylinder(0.05f, 0.2f, 8, Color::FromHex(0xD9D9D9)),
        {0, 0.55f, -0.05f},
        Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f)},
       {MeshBuilder::Box({0.5f, 0.04f, 0.3f}, Color::FromHex(0x6B6B6B)), {0, 0.27f, -0.2f}}});
  return mesh;
}

// The cylinder is centred on the node's origin, reaching 0.35 below and above it, so the node
// belongs at half the jar's height. The liquid mesh differs: its origin is at its base.
Engine::MeshPtr CafeMachineJarMesh() {
  static const Engine::MeshPtr mesh = MeshBuilder::Cylinder(0.27f, CafeJarHeight, 14, Color::FromHex(0xCFEFF7));
  return mesh;
}

// Both parts sit 0.28 in front of the origin and the disc's radius is 0.3, which puts the origin
// just inside the rim. A turn about that point swings the lid like a hinge instead of spinning it
// about its middle.
Engine::MeshPtr CafeMachineLidMesh() {
  static const Engine::MeshPtr mesh = MeshBuilder::Compose(
      "CafeMachineLid", {{MeshBuilder::Cylinder(0.3f, 0.06f, 14, Color::FromHex(0xF2B632)), {0, 0.03f, -0.28f}},
                         {MeshBuilder::Sphere(0.05f, 8, 5, Color::FromHex(0xFFE08A)), {0, 0.09f, -0.28f}}});
  return mesh;
}

// The cylinder is 0.665 high and raised by half of that, 0.3325, so its base stays at 0 under any
// height factor; at 0.25 the surface is at about 0.166. Its radius of 0.25 fits inside the jar's
// 0.27.
Engine::MeshPtr CafeMachineLiquidMesh() {
  static const Engine::MeshPtr mesh = MeshBuilder::Compose(
      "CafeMachineLiquid", {{MeshBuilder::Cylinder(0.25f, CafeJarHeight * 0.95f, 14, Color::FromHex(0x7B4A2D)),
                             {0, CafeJarHeight * 0.475f, 0}}});
  return mesh;
}

// The lower block fills 0 to 0.84 and the slab 0.84 to 0.9, so the surface ends exactly at
// CafeStationTopHeight. Any level above 0 gets the wide counter.
Engine::MeshPtr CafeStationBaseMesh(int32_t level) {
  const float width = level > 0 ? 4.4f : 2.6f;
  const Color wood = Color::FromHex(0xB9804F);
  return MeshBuilder::Compose(
      "CafeStationBase", {{MeshBuilder::RoundedBox({width, CafeStationTopHeight - 0.06f, 1.0f}, 0.05f, 1, wood),
                           {0, (CafeStationTopHeight - 0.06f) * 0.5f, 0}},
                          {MeshBuilder::RoundedBox({width + 0.1f, 0.06f, 1.1f}, 0.02f, 1, Color::FromHex(0xFFF4E2)),
                           {0, CafeStationTopHeight - 0.03f, 0}}});
}

// In both models the top slab spans 0.72 to 0.78 and the leg ends at 0.72, so they meet without a
// gap. Negative levels get the simple model, and levels above 1 get the same one as 1.
Engine::MeshPtr CafeTableMesh(int32_t level) {
  if (level <= 0) {
    return MeshBuilder::Compose(
        "CafeTable_0",
        {{MeshBuilder::Cylinder(0.6f, 0.06f, 16, Color::FromHex(0xF5C26B)), {0, CafeTableTopHeight - 0.03f, 0}},
         {MeshBuilder::Cylinder(0.06f, CafeTableTopHeight - 0.06f, 8, Color::FromHex(0x6B4A35)),
          {0, (CafeTableTopHeight - 0.06f) * 0.5f, 0}},
         {MeshBuilder::Cylinder(0.3f, 0.04f, 12, Color::FromHex(0x6B4A35)), {0, 0.02f, 0}}});
  }
  // The last cylinder stands on the table top, from 0.78 to 0.98 near one corner, so that spot is
  // already taken when things are placed there.
  return MeshBuilder::Compose(
      "CafeTable_1",
      {{MeshBuilder::RoundedBox({1.3f, 0.06f, 1.0f}, 0.02f, 1, Color::FromHex(0xFFFFFF)),
        {0, CafeTableTopHeight - 0.03f, 0}},
       {MeshBuilder::Box({1.32f, 0.25f, 0.02f}, Color::FromHex(0xE8505B)), {0, CafeTableTopHeight - 0.15f, 0.51f}},
       {MeshBuilder::Box({1.32f, 0.25f, 0.02f}, Color::FromHex(0xE8505B)), {0, CafeTableTopHeight - 0.15f, -0.51f}},
       {MeshBuilder::Cylinder(0.08f, CafeTableTopHeight - 0.06f, 8, Color::FromHex(0x3B4A5A)),
        {0, (CafeTableTopHeight - 0.06f) * 0.5f, 0}},
       {MeshBuilder::Cylinder(0.4f, 0.04f, 12, Color::FromHex(0x3B4A5A)), {0, 0.02f, 0}},
       {MeshBuilder::Cylinder(0.07f, 0.2f, 8, Color::FromHex(0x5DBB63)), {0.45f, CafeTableTopHeight + 0.1f, 0.3f}}});
}

// Both models carry the seat's underside at 0.42, the height of the support below it. The upgraded
// chair has its back at positive z, so a sitter faces negative z.
Engine::MeshPtr CafeChairMesh(int32_t level) {
  if (level <= 0) {
    return MeshBuilder::Compose("CafeChair_0",
                                {{MeshBuilder::Cylinder(0.22f, 0.08f, 12, Color::FromHex(0x4FA3D9)), {0, 0.46f, 0}},
                                 {MeshBuilder::Cylinder(0.04f, 0.42f, 6, Color::FromHex(0x6B6B6B)), {0, 0.21f, 0}}});
  }
  return MeshBuilder::Compose(
      "CafeChair_1",
      {{MeshBuilder::RoundedBox({0.5f, 0.1f, 0.5f}, 0.03f, 1, Color::FromHex(0xF06C93)), {0, 0.47f, 0}},
       {MeshBuilder::RoundedBox({0.5f, 0.55f, 0.08f}, 0.03f, 1, Color::FromHex(0xF06C93)), {0, 0.78f, 0.22f}},
       {MeshBuilder::Box({0.44f, 0.42f, 0.44f}, Color::FromHex(0x8B5A3C)), {0, 0.21f, 0}}});
}

}  // namespace Tavrin
