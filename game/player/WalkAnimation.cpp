/*
 * Builds an animator state machine in code: looping Idle, Walk and CarryWalk states, plus an
 * optional Sit state. The caller gets it as a shared pointer to const and drives it only through
 * parameters, which must be set under the same Const::AnimationKey names used here.
 */
#include "game/player/WalkAnimation.h"

#include "engine/anim/AnimatorController.h"
#include "engine/math/Vector.h"
#include "game/data/Const.h"

namespace Tavrin {

std::shared_ptr<const Engine::AnimatorController> MakeWalkController(std::string name, float walkBob, float carryBob,
                                                                     float seatDrop) {
  auto controller = std::make_shared<Engine::AnimatorController>(std::move(name));
  const std::string move(Const::AnimationKey::Move);
  const std::string moveType(Const::AnimationKey::MoveType);
  controller->AddBool(move);
  controller->AddFloat(moveType);
  // Makes the pose shared by both walks: a rise from 0 to the given height and a sway between -4
  // and 4, so the walks differ only in bob height and state length.
  auto bob = [](float metres) {
    Engine::AnimationPose pose;
    pose.curves.push_back(
        {Engine::PoseProperty::Bob, "Model", Engine::Vector3::Up(), 0.0f, metres, Engine::Ease::InOutSine, true});
    pose.curves.push_back({Engine::PoseProperty::RotateAbout, "Model", Engine::Vector3::Forward(), -4.0f, 4.0f,
                           Engine::Ease::InOutSine, true});
    return pose;
  };
  controller->AddState({"Idle", 1.0f, true, 1.0f, {}, {}});
  controller->AddState({"Walk", 0.4f, true, 1.0f, {}, bob(walkBob)});
  controller->AddState({"CarryWalk", 0.5f, true, 1.0f, {}, bob(carryBob)});
  using Mode = Engine::AnimatorConditionMode;
  // The player sends 0 or 1 as the move type, and 0.5 splits them. A value of exactly 0.5 matches
  // neither test, so Idle would not start walking.
  controller->AddTransition({"Idle", "Walk", {{move, Mode::If, 0.0f}, {moveType, Mode::Less, 0.5f}}, std::nullopt});
  controller->AddTransition(
      {"Idle", "CarryWalk", {{move, Mode::If, 0.0f}, {moveType, Mode::Greater, 0.5f}}, std::nullopt});
  controller->AddTransition({"Walk", "Idle", {{move, Mode::IfNot, 0.0f}}, std::nullopt});
  controller->AddTransition({"CarryWalk", "Idle", {{move, Mode::IfNot, 0.0f}}, std::nullopt});
  // Lets a walking character pick up or put down a load without passing through Idle.
  controller->AddTransition({"Walk", "CarryWalk", {{moveType, Mode::Greater, 0.5f}}, std::nullopt});
  controller->AddTransition({"CarryWalk", "Walk", {{moveType, Mode::Less, 0.5f}}, std::nullopt});
  // With seatDrop at 0 the sit parameter is not added at all, so such a controller has nothing for
  // that key to switch.
  if (seatDrop > 0.0f) {
    const std::string sit(Const::AnimationKey::StartSit);
    controller->AddBool(sit);
    Engine::AnimationPose seated;
    seated.curves.push_back(
        {Engine::PoseProperty::Bob, "Model", Engine::Vector3::Up(), 0.0f, -seatDrop, Engine::Ease::OutSine, false});
    controller->AddState({"Sit", 0.3f, false, 1.0f, {}, seated});
    for (const char* from : {"Idle", "Walk", "CarryWalk"}) {
      controller->AddTransition({from, "Sit", {{sit, Mode::If, 0.0f}}, std::nullopt});
    }
    // Sitting ends only when the flag is cleared, and it ends in Idle; from there Move decides
    // whether a walk follows.
    controller->AddTransition({"Sit", "Idle", {{sit, Mode::IfNot, 0.0f}}, std::nullopt});
  }
  return controller;
}

}  // namespace Tavrin
