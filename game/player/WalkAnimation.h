#pragma once
// The walk of every character: idle, walking and carrying walk, switched by the animator
// parameters "Move" and "Move Type"; the part named "Model" bobs and sways while walking.
#include <memory>
#include <string>

namespace Engine {
class AnimatorController;
}

namespace Tavrin {

/// A walk controller; walkBob and carryBob are the bob heights of the two walks. [m]
std::shared_ptr<const Engine::AnimatorController> MakeWalkController(std::string name, float walkBob, float carryBob);

}  // namespace Tavrin
