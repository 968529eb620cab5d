/*
 * Turns a TutorialLayout into live objects: BuildTutorial creates the manager, copies settings and
 * points into it, then adds the map arrow and, given a player, the guide arrow. The manager keeps
 * the map arrow, while the guide arrow is handed to the player. MakeMapArrowAnimations finds its
 * part by the node name "Body" that BuildMapArrow gives, so the two must change together.
 */
#include "game/tutorial/TutorialBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerController.h"
#include "game/shell/AnimationPlayer.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialMapArrow.h"

namespace Tavrin {

namespace {

constexpr float ShowSeconds = 0.35f;
constexpr float HideSeconds = 0.25f;
const Engine::Color ArrowColour{1.0f, 0.82f, 0.1f, 1.0f};  ///< Bright yellow, seen on every floor.

void AddMesh(Engine::GameObject& object, std::shared_ptr<Engine::Mesh> mesh) {
  // Unlit: the arrow keeps its colour in the shade of shelves and walls.
  object.AddComponent<Engine::MeshRenderer>(std::move(mesh),
                                            Engine::Material{ArrowColour, Engine::Color::Black(), false});
}

TutorialMapArrow& BuildMapArrow(Engine::Scene& scene) {
  Engine::GameObject& root = scene.CreateGameObject("TutorialMapArrow");
  // The body is what the animations scale; the cone hangs below it, tip down at the point.
  Engine::GameObject& body = scene.CreateGameObject("Body", &root.GetTransform());
  Engine::GameObject& cone = scene.CreateGameObject("Cone", &body.GetTransform());
  // The cone mesh points along +y, so half a turn about x sends the tip down.
  cone.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(180.0f, 0.0f, 0.0f));
  AddMesh(cone, Engine::MeshBuilder::Cone(0.45f, 0.9f));

  Engine::Animator& animator = root.AddComponent<Engine::Animator>();
  animator.SetController(MakeMapArrowAnimations());
  AnimationPlayer& player = root.AddComponent<AnimationPlayer>();
  // The player component and the animator share the root node, while the clips scale the child, so
  // the root's own scale stays untouched.
  player.animator = &animator;
  TutorialMapArrow& arrow = root.AddComponent<TutorialMapArrow>();
  arrow.animationPlayer = &player;
  return arrow;
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> MakeMapArrowAnimations() {
  auto controller = std::make_shared<Engine::AnimatorController>("TutorialMapArrow");
  // OutBack overshoots full size briefly before settling at 1, which gives the pop.
  controller->AddState(Engine::AnimatorState::ScalePop(TutorialMapArrow::ShowState, "Body", ShowSeconds, 0.0f, 1.0f,
                                                       Engine::Ease::OutBack));
  // InBack swells slightly before it shrinks to 0.
  Engine::AnimatorState hide = Engine::AnimatorState::ScalePop(TutorialMapArrow::HideState, "Body", HideSeconds, 1.0f,
                                                               0.0f, Engine::Ease::InBack);
  // The time is a fraction of the clip, not seconds: 1.0 is the end of the 0.25 s shrink. The
  // manager's WaitPoint holds until the arrow reports that end.
  hide.events.push_back({1.0f, std::string(TutorialMapArrow::HideEndEvent)});
  controller->AddState(std::move(hide));
  return controller;
}

TutorialArrow& BuildTutorialArrow(PlayerController& player) {
  Engine::Scene& scene = player.GetScene();
  Engine::Transform& playerTransform = player.GetTransform();
  // As a child of the player the arrow moves along with it; only the body below is turned, by
  // TutorialArrow.
  Engine::GameObject& root = scene.CreateGameObject("TutorialArrow", &playerTransform);
  Engine::GameObject& body = scene.CreateGameObject("ArrowBody", &root.GetTransform());
  // A flat arrow just above the floor along the body's forward: a shaft and a head twice as long
  // as it is wide, so its way reads at a glance (a lone wide cone looks like a triangle).
  Engine::GameObject& shaft = scene.CreateChild("Shaft", body.GetTransform(), {0.0f, 0.05f, 0.75f});
  // Centred at z 0.75 and 0.6 long, the shaft runs from 0.45 to 1.05 ahead of the player's origin.
  AddMesh(shaft, Engine::MeshBuilder::Box({0.16f, 0.04f, 0.6f}));
  Engine::GameObject& tip = scene.CreateChild("Tip", body.GetTransform(), {0.0f, 0.05f, 1.3f});
  // A quarter turn about x lays the cone's +y axis along the body's forward.
  tip.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  // Scale applies before the rotation, so the cone's local z ends up vertical: the 0.52 wide cone
  // becomes about 0.08 high.
  tip.GetTransform().SetLocalScale({1.0f, 1.0f, 0.15f});
  AddMesh(tip, Engine::MeshBuilder::Cone(0.26f, 0.55f));

  TutorialArrow& arrow = root.AddComponent<TutorialArrow>();
  arrow.parent = &playerTransform;
  arrow.arrowBody = &body;
  player.arrow = &arrow;
  return arrow;
}

BuiltTutorial BuildTutorial(Engine::Scene& scene, const TutorialLayout& layout, CameraMover* cameraMover,
                            PlayerController* player) {
  Engine::GameObject& object = scene.CreateGameObject("TutorialManager");
  TutorialManager& manager = object.AddComponent<TutorialManager>();
  manager.isIgnoreTuto = layout.isIgnoreTuto;
  manager.textShowTime = layout.textShowTime;
  manager.moveCameraDuration = layout.moveCameraDuration;
  manager.delay = layout.delay;
  manager.cameraMover = cameraMover;
  // May be null; the manager then asks the flow manager for the player when it starts.
  manager.player = player;

  manager.pointDataList.reserve(layout.points.size());
  for (size_t i = 0; i < layout.points.size(); ++i) {
    const TutorialPointLayout& source = layout.points[i];
    TutorialPointData point;
    point.type = source.type;
    point.coinPlace = source.coinPlace;
    point.distance = source.distance;
    point.text = source.text;
    point.arrowYPosition = source.arrowYPosition;
    Engine::Transform* node = source.node;
    // A given node is used directly, so the point follows it if it moves. Otherwise a marker is
    // made under the manager, numbered by the point's index.
    if (!node) {
      node = &scene.CreateGameObject("TutorialPoint_" + std::to_string(i), &object.GetTransform()).GetTransform();
      node->SetPosition(source.position);
    }
    point.point = node;
    manager.pointDataList.push_back(std::move(point));
  }

  TutorialMapArrow& mapArrow = BuildMapArrow(scene);
  manager.arrow = &mapArrow;
  // Without a player there is nothing to attach the guide arrow to, and the result carries null.
  TutorialArrow* playerArrow = player ? &BuildTutorialArrow(*player) : nullptr;
  return {manager, mapArrow, playerArrow};
}

}  // namespace Tavrin
