#pragma once
// One state of an agent ("Wait", "Move", "Interaction"): a list of weighted behaviours, at most
// one of them playing. The behaviours are generated and sorted by weight on the first Enter() and
// kept for the agent's whole life (also across pool reuse).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class HFSMBase;

class StateBase {
 public:
  explicit StateBase(HFSMBase& machine) : parentMachine(&machine) {}
  virtual ~StateBase() = default;
  StateBase(const StateBase&) = delete;
  StateBase& operator=(const StateBase&) = delete;

  /// Appends this state's behaviours with their weights (called once, on the first Enter()).
  virtual void GenerateBehavior() = 0;
  /// First entry: GenerateBehavior(), then SortingByWeight(). Later entries do nothing.
  virtual void Enter();
  /// Clears the playing mark only; the playing behaviour is neither stopped nor exited.
  virtual void Exit();
  /// Plays the first behaviour (in weight order) whose Condition() holds; nothing when none does.
  virtual void SelectBehavior();

  /// One physics step of the playing behaviour: stops it once its EndCondition() holds, else runs
  /// its Logic().
  void Play();
  /// Exits the playing behaviour (unless ignoreExit), then clears it and the playing mark.
  void Stop(bool ignoreExit);
  /// Stable sort of behaviors by BehaviroComparer (ascending weight).
  void SortingByWeight();

  bool IsPlaying() const { return isPlaying; }
  bool IsInit() const { return isInit; }
  BehaviorBase* CurBehavior() const { return curBehavior; }
  const std::vector<std::unique_ptr<BehaviorBase>>& Behaviors() const { return behaviors; }
  HFSMBase& ParentMachine() const { return *parentMachine; }

 protected:
  /// Adds a behaviour owned by this state; returns it for the subclass to keep a typed handle.
  template <typename T, typename... Args>
  T& AddBehavior(Args&&... args) {
    auto behavior = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *behavior;
    behaviors.push_back(std::move(behavior));
    return added;
  }

  std::vector<std::unique_ptr<BehaviorBase>> behaviors;
  HFSMBase* parentMachine;  ///< The owning agent; outlives its states.
  BehaviorBase* curBehavior = nullptr;
  std::optional<BehaviroComparer> compare;  ///< Made on the first sort.
  bool isInit = false;
  bool isPlaying = false;

 private:
  uint32_t stopCount = 0;  ///< Stops so far; tells SelectBehavior whether Enter() stopped the state.
};

}  // namespace Tavrin
