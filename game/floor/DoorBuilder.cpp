/*
 * Builds the trigger volumes of the floor, all through one template that creates the object, its
 * box and the component asked for. The door adds a hinge, a leaf and an animator on top, and the
 * area scaler adds its markers. All doors share one animator controller, whose curves find the
 * moving part by its name.
 */
#include "game/floor/DoorBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/floor/AreaScaler.h"
#include "game/floor/Door.h"
#include "game/floor/Exit.h"
#include "game/floor/OfficeGround.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

namespace {

constexpr float kSwingSeconds = 0.35f;
constexpr float kSwingDegrees = 90.0f;
constexpr float kVolumeHeight = 2.0f;  ///< Art only. [m]

Engine::AnimatorState Swing(std::string_view name, float from, float to) {
  Engine::AnimatorState state;
  state.name = std::string(name);
  state.length = kSwingSeconds;
  Engine::PoseCurve hinge;
  hinge.property = Engine::PoseProperty::RotateAbout;
  // Must equal the name of the child that BuildDoor creates, as the curve refers to the part by
  // name alone.
  hinge.part = "Hinge";
  hinge.axis = Engine::Vector3::Up();
  hinge.from = from;
  hinge.to = to;
  hinge.ease = Engine::Ease::OutSine;
  state.pose.curves.push_back(hinge);
  return state;
}

/// A trigger volume object with component C.
template <typename C>
C& BuildVolume(Engine::Scene& scene, const VolumeLayout& layout, Engine::Transform* parent) {
  // Batches nest: BuildDoor and BuildAreaScaler open their own around this one, so the component
  // does not wake at the inner end but once they have finished wiring it.
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::GameObject& object = scene.CreateGameObject(layout.name, parent);
  object.GetTransform().SetPositionAndRotation(layout.position, Engine::Quaternion::Euler(0.0f, layout.yawDegrees, 0.0f));
  auto& volume = object.AddComponent<Engine::BoxCollider>();
  // The layout's size is a floor plan, so its y becomes the depth along z. The default {2, 1}
  // gives a box 2 wide, 2 high and 1 deep.
  volume.SetSize({layout.size.x, kVolumeHeight, layout.size.y});
  volume.SetIsTrigger(true);
  C& component = object.AddComponent<C>();
  app.EndConstruction();
  return component;
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> DoorController() {
  // Made on the first call and then shared as const, so no door can alter the states of another.
  static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
    auto made = std::make_shared<Engine::AnimatorController>("Door");
    Engine::AnimatorState closed;
    closed.name = "Closed";
    // Has no curves, so it leaves the hinge alone. Keep it first, since no other line here marks
    // the initial state.
    made->AddState(closed);
    made->AddState(Swing(Door::OpenInOut, 0.0f, kSwingDegrees));
    made->AddState(Swing(Door::OpenOutIn, 0.0f, -kSwingDegrees));
    // Each closing swing starts at the angle where its opening swing ended, +90 or -90, so the
    // leaf does not jump when the matching pair is played.
    made->AddState(Swing(Door::CloseInOut, kSwingDegrees, 0.0f));
    made->AddState(Swing(Door::CloseOutIn, -kSwingDegrees, 0.0f));
    return made;
  }();
  return controller;
}

Door& BuildDoor(Engine::Scene& scene, const VolumeLayout& layout, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Door& door = BuildVolume<Door>(scene, layout, parent);
  Engine::Transform& transform = door.GetTransform();
  // The hinge stands at the left jamb; the leaf spans the doorway from it.
  Engine::GameObject& hinge = scene.CreateChild("Hinge", transform, {-0.5f * layout.size.x, 0.0f, 0.0f});
  // The half-width offset undoes the hinge's: for a width of 2 the hinge is at -1 and the leaf's
  // centre at -1 + 1 = 0, filling the doorway. Turning the hinge then swings the leaf about its
  // edge. At height 1.0, the 2.0 tall leaf stands on the floor.
  Engine::GameObject& leaf = scene.CreateChild("Leaf", hinge.GetTransform(), {0.5f * layout.size.x, 1.0f, 0.0f});
  leaf.AddComponent<Engine::MeshRenderer>(Engine::MeshBuilder::Box({layout.size.x, 2.0f, 0.08f}),
                                          Engine::Material{Engine::Color::FromHex(0xA0703F)});
  auto& animator = door.GetGameObject().AddComponent<Engine::Animator>();
  animator.SetController(DoorController());
  auto& player = door.GetGameObject().AddComponent<AnimationPlayer>();
  player.animator = animator;
  door.animationPlayer = player;
  app.EndConstruction();
  return door;
}

Exit& BuildExit(Engine::Scene& scene, const VolumeLayout& layout, Engine::Transform* parent) {
  return BuildVolume<Exit>(scene, layout, parent);
}

OfficeGround& BuildOfficeGround(Engine::Scene& scene, const VolumeLayout& layout, Engine::Transform* parent) {
  return BuildVolume<OfficeGround>(scene, layout, parent);
}

AreaScaler& BuildAreaScaler(Engine::Scene& scene, const VolumeLayout& layout,
                            const std::vector<Engine::Transform*>& markers, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  AreaScaler& scaler = BuildVolume<AreaScaler>(scene, layout, parent);
  // Filled before the outer batch ends, so the scaler has its markers, in the given order, when it
  // wakes.
  for (Engine::Transform* marker : markers) scaler.scalers.emplace_back(marker);
  app.EndConstruction();
  return scaler;
}

}  // namespace Tavrin
