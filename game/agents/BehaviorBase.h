#pragma once
// One weighted thing an agent can do inside a state (walk somewhere, take goods, pay...). A state
// tries its behaviours in ascending weight and plays the first whose Condition() holds until its
// EndCondition() does; most behaviours end by forcing their agent into the next state from Exit().
#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace Tavrin {

class HFSMBase;

class BehaviorBase {
 public:
  BehaviorBase(int32_t weight, HFSMBase& machine) : parentMachine(&machine), weight(weight) {}
  virtual ~BehaviorBase() = default;
  BehaviorBase(const BehaviorBase&) = delete;
  BehaviorBase& operator=(const BehaviorBase&) = delete;

  int32_t Weight() const { return weight; }
  HFSMBase& ParentMachine() const { return *parentMachine; }

  /// Negative, zero or positive as this weight is smaller than, equal to or larger than other's.
  virtual int32_t CompareTo(const BehaviorBase& other) const;
  /// Whether the behaviour has done its work; checked before every Logic() step.
  virtual bool EndCondition() = 0;
  /// Whether the behaviour can start now. May have side effects (it is asked only until the
  /// first behaviour of a state says yes).
  virtual bool Condition() = 0;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  /// One physics step of work while playing.
  virtual void Logic() = 0;

  /// The behaviour's text form: its full class name ("Tavrin::MoveToTable").
  const std::string& ToString() const;

 protected:
  HFSMBase* parentMachine;  ///< The owning agent; outlives its behaviours.
  int32_t weight;           ///< Selection order within a state; smaller is tried first.
};

/// Orders behaviours by weight, smallest first.
class BehaviroComparer {
 public:
  /// x.CompareTo(y).
  int32_t Compare(const BehaviorBase& x, const BehaviorBase& y) const { return x.CompareTo(y); }
};

/// A behaviour that walks the agent to a point. Defaults: always possible, starts the walking
/// animation and the walk on Enter(), ends on arrival, stops the walk on Exit().
class BehaviorMoveBase : public BehaviorBase {
 public:
  using BehaviorBase::BehaviorBase;

  /// Where to walk (world position, metres).
  virtual Engine::Vector3 GetDestination() = 0;

  bool Condition() override { return true; }
  void Enter() override;
  void Logic() override {}
  bool EndCondition() override;
  void Exit() override;
};

/// A behaviour done standing still. Enter() and Exit() stop the walking animation; Exit() also
/// lets go of the agent's target table.
class BehaviorInteractionBase : public BehaviorBase {
 public:
  using BehaviorBase::BehaviorBase;

  void Enter() override;
  void Exit() override;
};

}  // namespace Tavrin
