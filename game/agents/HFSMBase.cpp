/*
 * Drives an agent through its states and keeps the stack of items it carries. FixedUpdate() either
 * plays the current state or counts time until that state may pick a behaviour. ChangeState() does
 * the checks and ChangeStateTo() the switch, with Exit() on the old state before Enter() on the
 * new; ForceChangeState() clears the current state first and then takes the same path. Subclasses
 * supply the states through GenerateState(), which EnsureStates() runs once. Hand entries may read
 * as nothing once their item is gone, so the count and the top item are found separately.
 */
#include "game/agents/HFSMBase.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/TweenRunner.h"
#include "game/agents/DestinationPoint.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/data/PlayData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

namespace {
constexpr size_t kHandReserve = 16;        ///< Hand stacks never grow in play below this.
constexpr float kMinLookDistance = 1e-4f;  ///< Closer targets have no direction to face. [m]
}  // namespace

HFSMBase::~HFSMBase() = default;

Engine::NavMeshAgent* HFSMBase::Agent() const { return agent.Get(); }
::Tavrin::AnimationPlayer* HFSMBase::AnimationPlayer() const { return animationPlayer.Get(); }
Engine::Transform* HFSMBase::OnHand() const { return onHand.Get(); }

Table* HFSMBase::TargetTable() const { return targetTable.Get(); }

void HFSMBase::SetTargetTable(Table* table) {
  if (!targetTable || !table) targetTable = table;
}

DestinationPoint* HFSMBase::Point() const { return point.Get(); }

void HFSMBase::SetPoint(DestinationPoint* newPoint) {
  if (!point || !newPoint) point = newPoint;
}

StateBase* HFSMBase::FindState(std::string_view key) const {
  for (const auto& [stateKey, state] : stateDic) {
    if (stateKey == key) return state.get();
  }
  return nullptr;
}

void HFSMBase::AddState(std::string_view key, std::unique_ptr<StateBase> state) {
  assert(state && "a state to add");
  // Asserts vanish when NDEBUG is defined; a second state under the same key would then sit in the
  // list unreachable, because FindState() returns the first match.
  assert(!FindState(key) && "each state key once");
  stateDic.emplace_back(std::string(key), std::move(state));
}

void HFSMBase::EnsureStates() {
  if (statesGenerated) return;
  // Set before GenerateState(), so that a state change asked for from inside it does not start the
  // generation over.
  statesGenerated = true;
  GenerateState();
}

void HFSMBase::Awake() {
  onHandObjects.reserve(kHandReserve);
  ReserveHand();  // Pooled copies have their hand from the start.
  EnsureStates();
}

void HFSMBase::Start() {
  if (agent && !myData) LookUpMyData();
  ReserveHand();  // A builder sets the hand after Awake.
}

void HFSMBase::ReserveHand() {
  // Carried items hang under the hand: a walker's first load must not grow its children.
  if (Engine::Transform* hand = onHand.Get()) hand->ReserveChildren(hand->ChildCount() + kHandReserve);
}

void HFSMBase::LookUpMyData() {
  InGameDataManager* data = ManagerTable::InGameDataManager();
  ScriptableAIData* found = nullptr;
  if (data && data->TryGetScriptableAIData(ToString(myType), found)) myData = found;
}

void HFSMBase::OnDisable() { ClearHand(); }

void HFSMBase::FixedUpdate() {
  if (!curState) return;
  if (curState->IsPlaying()) {
    curState->Play();
    return;
  }
  delayTime += GetClock().FixedDeltaTime();
  // More than the delay must have passed: with a delay of 0.5 s and steps of 0.25 s the pick comes
  // on the third step, at 0.75 s. The excess is dropped, not carried into the next wait.
  if (delayTime > Data::PlayData::StateData::changeStateDelay()) {
    delayTime = 0.0f;
    curState->SelectBehavior();
  }
}

void HFSMBase::ChangeState(std::string_view key) {
  EnsureStates();
  if (curState && curState->IsPlaying()) {
    DebugManagement::Debug("{0} is Playing Wait EndCondition or Forece Change State", curStateKey);
    return;
  }
  // The key alone would not do: ForceChangeState() clears curState but leaves curStateKey as it
  // was, and the same state must then be enterable again.
  if (curState && curStateKey == key) return;
  StateBase* next = FindState(key);
  if (!next) {
    DebugManagement::WriteDebug("Not Found State {0}", key);
    return;
  }
  ChangeStateTo(next, key);
  // The key follows only after Exit() and Enter() have run, so the log line in ChangeStateTo() and
  // code called from those two still read the old key.
  curStateKey.assign(key);
}

void HFSMBase::ChangeStateTo(StateBase* nextState, std::string_view nextKey) {
  DebugManagement::WriteDebug("Change State {0} to {1}", curStateKey, nextKey);
  if (!nextState) {
    DebugManagement::WriteDebug("Next State Is Null Check State");
    return;
  }
  // The old state leaves while it is still current, and the new one is current before it enters,
  // so CurState() names the right state inside both calls.
  if (curState) curState->Exit();
  curState = nextState;
  curState->Enter();
}

void HFSMBase::ForceChangeState(std::string_view key, bool ignoreExit) {
  // With curState cleared, neither the playing check nor the same-key check in ChangeState() can
  // refuse. ChangeStateTo() then finds no old state, so the state's own Exit() is not called from
  // there. An unknown key leaves the agent with no current state, and FixedUpdate() does nothing
  // until the next change.
  if (StateBase* leaving = curState) {
    leaving->Stop(ignoreExit);
    curState = nullptr;
  }
  ChangeState(key);
}

void HFSMBase::ForceStopBehavior() {
  if (curState) curState->Stop(false);
}

void HFSMBase::Push(InteractionObjectBase* interactionObject) {
  // A capacity of 0, the value before any is set, refuses every item.
  if (!interactionObject || OnHandCount() >= wantProductionCount) return;
  onHandObjects.emplace_back(interactionObject);
}

InteractionObjectBase* HFSMBase::Pop() {
  while (!onHandObjects.empty()) {
    InteractionObjectBase* top = onHandObjects.back().Get();
    onHandObjects.pop_back();
    if (top) return top;  // An item destroyed in hand is skipped.
  }
  return nullptr;
}

InteractionObjectBase* HFSMBase::Peek() const {
  for (auto it = onHandObjects.rbegin(); it != onHandObjects.rend(); ++it) {
    if (InteractionObjectBase* item = it->Get()) return item;
  }
  return nullptr;
}

// Counts entries, also those whose item is gone: two entries with one item taken back still count
// as 2, and the lost one fills a place until Pop() drops it.
int32_t HFSMBase::OnHandCount() const { return static_cast<int32_t>(onHandObjects.size()); }

bool HFSMBase::IsArrive() const {
  // The agent's rule is this one with the cheap checks first: a walker still moving is not
  // there, whatever is left of its path.
  const Engine::NavMeshAgent* navigation = agent.Get();
  return navigation && navigation->HasArrived();
}

void HFSMBase::LookAtRotate(Engine::Vector3 target) {
  Engine::Transform& transform = GetTransform();
  const Engine::Vector3 position = transform.Position();
  // Taking the agent's own height keeps the turn about the vertical axis, so it does not tip
  // towards a high or low target.
  const Engine::Vector3 flatTarget{target.x, position.y, target.z};
  // Standing on the target gives no direction: keep facing as before.
  if ((flatTarget - position).SqrMagnitude() < kMinLookDistance * kMinLookDistance) return;
  Engine::Tweens(*this).LookAt(transform, flatTarget, Data::PlayData::StateData::changeStateDelay(),
                               Engine::Vector3::Up());
}

void HFSMBase::SetMoveSpeedByLevel(int32_t level) {
  if (!agent || !animationPlayer || !onHand) return;
  // Looked up on demand, so a level set before Start() still finds its data; when there is none,
  // the speed stays as it was.
  if (!myData) LookUpMyData();
  if (!myData) return;
  agent->SetSpeed(myData->SpeedAt(level));
}

void HFSMBase::SetCapacityByLevel(int32_t level) {
  if (!myData) LookUpMyData();
  if (!myData) return;
  // The clamp keeps the capacity from turning negative or passing 32 bits. Items already in hand
  // stay there, even above a lowered capacity.
  wantProductionCount = static_cast<int32_t>(std::clamp<int64_t>(myData->HandStackAt(level), 0, INT32_MAX));
}

void HFSMBase::SetMoveAnimation(bool isMove) {
  ::Tavrin::AnimationPlayer* player = animationPlayer.Get();
  if (!player) return;
  player->PlayByParam(Const::AnimationKey::Move, isMove);
  // The hand is read at this call only, so a load picked up or put down later shows after the next
  // call.
  player->PlayByParam(Const::AnimationKey::MoveType, OnHandCount() > 0 ? 1.0f : 0.0f);
}

}  // namespace Tavrin
