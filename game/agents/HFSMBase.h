#pragma once
// Base of every agent the game drives by itself (customers, production staff, vendors,
// cashiers): a map of states, each with weighted behaviours, ticked in the physics step, plus the
// common gear: a navigation agent, an animation player, a hand anchor and a last-in-first-out
// stack of carried items.
// - The tick plays the current state while it is playing; otherwise it counts physics time and,
//   once more than changeStateDelay has passed, lets the state choose a behaviour again.
// - ChangeState is refused while the current state plays; ForceChangeState always enters.
// - TargetTable and Point keep a held value until it is set to none first.
// - The state map is made once (on Awake, or on the first state change if that comes earlier) and
//   kept across pool reuse.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/agents/StateBase.h"
#include "game/data/Enumerations.h"
#include "game/floor/FloorAgents.h"
#include "game/floor/StockAreaAgents.h"

namespace Engine {
class NavMeshAgent;
class Transform;
}  // namespace Engine

namespace Tavrin {

class AnimationPlayer;
class DestinationPoint;
class InteractionObjectBase;
class ScriptableAIData;
class Table;

class HFSMBase : public Engine::Component, public FloorAgent, public StockAreaAgent {
 public:
  // Editor-set (the agent builders wire them).
  Const::StaffType myType = Const::StaffType::Customer;  ///< Its name keys the AI data.
  Engine::Ref<Engine::NavMeshAgent> agent;
  Engine::Ref<::Tavrin::AnimationPlayer> animationPlayer;
  Engine::Ref<Engine::Transform> onHand;     ///< Carried items hang under and fly to it.
  const ScriptableAIData* myData = nullptr;  ///< Looked up by myType's name when left unset.

  ~HFSMBase() override;

  Engine::NavMeshAgent* Agent() const;
  ::Tavrin::AnimationPlayer* AnimationPlayer() const;
  Engine::Transform* OnHand() const;
  int32_t WantProductionCount() const { return wantProductionCount; }
  const std::string& CurStateKey() const { return curStateKey; }
  /// The playing behaviour's class name, "" while none plays.
  std::string_view CurBehaviorKey() const { return curBehaviorKey; }
  StateBase* CurState() const { return curState; }
  /// The state under key, nullptr when there is none.
  StateBase* FindState(std::string_view key) const;
  float DelayTime() const { return delayTime; }
  bool IsInOffice() const override { return isInOffice; }
  void SetIsInOffice(bool isIn) override { isInOffice = isIn; }

  Table* TargetTable() const;
  /// Stored only when no table is held or table is nullptr.
  void SetTargetTable(Table* table);
  DestinationPoint* Point() const;
  /// Stored only when no slot is held or point is nullptr.
  void SetPoint(DestinationPoint* point);

  /// Enters the state under key; refused while the current state plays or when it is already
  /// the current key. An unknown key changes nothing.
  void ChangeState(std::string_view key);
  /// Stops the current state (its behaviour's Exit() runs unless ignoreExit) and enters key,
  /// also when key is the state just left.
  void ForceChangeState(std::string_view key, bool ignoreExit);
  /// Stops the current state's behaviour, running its Exit().
  void ForceStopBehavior();

  /// Puts interactionObject on top of the hands while they are not full; otherwise ignores it
  /// (the caller keeps it).
  virtual void Push(InteractionObjectBase* interactionObject);
  /// Removes and returns the top item; nullptr when the hands are empty.
  virtual InteractionObjectBase* Pop();
  /// The top item without removing it; nullptr when the hands are empty.
  InteractionObjectBase* Peek() const;
  int32_t OnHandCount() const;
  int32_t GetOnHandCount() const { return OnHandCount(); }
  /// The items in hand, bottom first (items the pool took back read as nothing).
  const std::vector<Engine::Ref<InteractionObjectBase>>& OnHandObjects() const { return onHandObjects; }
  bool IsFullHand() const { return OnHandCount() >= wantProductionCount; }

  /// Arrived: the path is not pending, the remaining distance is within the stopping distance
  /// and there is no path or the velocity is exactly zero. False without a navigation agent.
  bool IsArrive() const;
  /// Turns to face target (on the agent's own height) over changeStateDelay seconds.
  void LookAtRotate(Engine::Vector3 target);
  /// Walking speed = aiDefualtSpeed + aiSpeedIncreaseScale x level (needs agent, animation
  /// player and hand anchor).
  void SetMoveSpeedByLevel(int32_t level);
  /// Hand capacity = aiDefaultHandStack + level x aiHandStackIncreaseScale.
  virtual void SetCapacityByLevel(int32_t level);

  /// Sets the "Move" flag and "Move Type" (1 while carrying, else 0) of the walking animation.
  void SetMoveAnimation(bool isMove);

  void Awake() override;
  /// Looks up myData by myType's name when the agent has a navigation agent and no data yet.
  void Start() override;
  void FixedUpdate() override;
  /// Empties the hand stack (the items themselves are left alone).
  void OnDisable() override;

 protected:
  /// Fills the state map (AddState for each key).
  virtual void GenerateState() = 0;
  /// Adds a state under key; the map keeps insertion order.
  void AddState(std::string_view key, std::unique_ptr<StateBase> state);
  /// myData from the scene's data manager by myType's name; stays unset when missing.
  void LookUpMyData();
  /// Empties the hand stack without touching the items.
  void ClearHand() { onHandObjects.clear(); }

  int32_t wantProductionCount = 0;  ///< Hand capacity. [items, >= 0]
  bool isInOffice = false;

 private:
  friend class StateBase;

  void EnsureStates();
  /// Room under the hand for a full load (see kHandReserve).
  void ReserveHand();
  void ChangeStateTo(StateBase* nextState, std::string_view nextKey);
  void SetCurBehaviorKey(std::string_view key) { curBehaviorKey = key; }

  std::vector<std::pair<std::string, std::unique_ptr<StateBase>>> stateDic;  ///< Insertion order.
  bool statesGenerated = false;
  std::vector<Engine::Ref<InteractionObjectBase>> onHandObjects;  ///< Top = back.
  StateBase* curState = nullptr;
  std::string curStateKey;
  std::string_view curBehaviorKey;  ///< Views the behaviour's cached class name.
  Engine::Ref<Table> targetTable;
  Engine::Ref<DestinationPoint> point;
  float delayTime = 0.0f;  ///< Non-playing physics time since the last selection. [s]
};

}  // namespace Tavrin
