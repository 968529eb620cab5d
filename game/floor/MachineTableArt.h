#pragma once
// The candy machine that stands on a machine display table (a table of a machine kind): a cabinet
// with an open hopper the candies heap in, a chute at the customers' side, a crank that turns
// (RotaterScrew) and a "ready" light. Its state machine has the two states the storage and the
// pads play by name:
// - "Fill": the hopper squashes and the cabinet pulses, once, as candies pour in;
// - "halfIdle": the light pulses, looping, while the machine holds a bundle or more.
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/data/Enumerations.h"

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class AnimationPlayer;

/// The colour of a machine kind's candy, which its machine's badge shows too (white for a kind
/// that is no machine kind).
Engine::Color CandyColor(ChocoType kind);

/// "Idle" (initial), "Fill" and "halfIdle".
std::shared_ptr<const Engine::AnimatorController> CandyMachineController();

struct BuiltCandyMachine {
  AnimationPlayer& animation;
  Engine::Transform& hopper;  ///< Where the candies lie: the storage's places go here.
  Engine::Transform& chute;   ///< Where candies leave the machine for a customer's cup.
};

/// Height of the machine's hopper floor above the table top. [m]
inline constexpr float CandyMachineHopperHeight = 0.72f;

/// The machine of kind on top of a table, under parent (the table's visible object) at the local
/// position of the table top.
BuiltCandyMachine BuildCandyMachine(Engine::Scene& scene, Engine::Transform& parent, Engine::Vector3 tableTop,
                                    ChocoType kind);

}  // namespace Tavrin
