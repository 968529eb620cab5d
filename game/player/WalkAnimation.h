#pragma once
// The walk of every character: idle, walking and carrying walk, switched by the animator
// parameters "Move" and "Move Type"; the part named "Model" bobs and sways while walking. Agents
// that sit (cafe customers) also have "SIT_START": the model sinks onto the seat and stays there.
#include <memory>
#include <string>

namespace Engine {
class AnimatorController;
}

namespace Tavrin {

/// A walk controller; walkBob and carryBob are the bob heights of the two walks. [m] With
/// seatDrop above 0 it can sit, the model lowered by seatDrop. [m]
std::shared_ptr<const Engine::AnimatorController> MakeWalkController(std::string name, float walkBob, float carryBob,
                                                                     float seatDrop = 0.0f);

}  // namespace Tavrin
