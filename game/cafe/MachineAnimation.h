#pragma once
// Authored animation state names of the machine model and of its liquid.
#include <string>
#include <vector>

namespace Tavrin {

class MachineAnimation {
 public:
  std::string idle;
  std::string make;  ///< Played by the opening animation's event while a run starts.
  std::string open;  ///< The lid opens to take the chocolates.
  const std::string& Idle() const { return idle; }
  const std::string& Make() const { return make; }
  const std::string& Open() const { return open; }
};

class LiquidAnimation {
 public:
  std::vector<std::string> animationStepList;  ///< Entry k: the liquid while k + 1 cups are still to make.
  std::string fill;
  const std::vector<std::string>& AnimationStepList() const { return animationStepList; }
  const std::string& Fill() const { return fill; }
};

}  // namespace Tavrin
