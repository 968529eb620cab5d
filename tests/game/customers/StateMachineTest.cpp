// The agent state machine on a scripted agent: selection order, the retry wait, state changes,
// the setter rule, the hand stack and the arrival rule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/render/MeshBuilder.h"
#include "game/agents/BehaviorBase.h"
#include "game/agents/DestinationPoint.h"
#include "game/agents/HFSMBase.h"
#include "game/agents/StateBase.h"
#include "game/data/ConfigDataObject.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Table.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace Tavrin::Testing {
namespace {

using Engine::Testing::CallLog;
using Engine::Testing::TestWorld;

// Runs the agent state machine with behaviours whose answers and side effects are set by each
// test. A test fills the script list of a state and enters that state; the state turns the scripts
// into behaviours, and these write their calls to the one log owned by the agent, which the test
// then reads back. Lists must be filled before a state is first entered, because behaviours are
// generated once. Time is counted in fixed steps, so expected calls fall on exact step numbers.
// The arrival test stands apart, with its own world and a small navigation mesh.
constexpr float kChangeStateDelay = 0.25f;  ///< 13 fixed steps of 0.02 s are the first to pass it.
constexpr int kStepsPerRetry = 13;

/// One behaviour whose every call is scripted and logged as "<name>.<call>".
struct Script {
  std::string name;
  int32_t weight = 0;
  // By default a behaviour is chosen as soon as it is asked and then plays until something else
  // stops it. These two are called without a check, so a test must not pass an empty function for
  // them.
  std::function<bool()> condition = [] { return true; };
  std::function<bool()> endCondition = [] { return false; };
  // Enter and exit may stay empty; the behaviour tests them before the call, since calling an
  // empty std::function throws.
  std::function<void()> enter;
  std::function<void()> exit;
};

class ScriptedBehavior final : public BehaviorBase {
 public:
  // The base class is initialised first, so the weight is read before the script is moved into the
  // member.
  ScriptedBehavior(HFSMBase& machine, Script script_, CallLog& log_)
      : BehaviorBase(script_.weight, machine), script(std::move(script_)), log(log_) {}
  // Logged before the answer is known, so a refused behaviour also leaves an entry and the order
  // of asking can be checked.
  bool Condition() override {
    log.Add(script.name + ".Condition");
    return script.condition();
  }
  // Adds no log entry; a true answer shows up as the Exit that follows.
  bool EndCondition() override { return script.endCondition(); }
  void Enter() override {
    log.Add(script.name + ".Enter");
    if (script.enter) script.enter();
  }
  void Exit() override {
    log.Add(script.name + ".Exit");
    if (script.exit) script.exit();
  }
  void Logic() override { log.Add(script.name + ".Logic"); }

 private:
  Script script;
  CallLog& log;
};

class ScriptedState final : public StateBase {
 public:
  ScriptedState(HFSMBase& machine, std::vector<Script>& scripts_, CallLog& log_)
      : StateBase(machine), scripts(scripts_), log(log_) {}
  // Reads the list at the moment of generation and gives each behaviour its own copy of the
  // script, so later edits to the list do not reach behaviours already made.
  void GenerateBehavior() override {
    log.Add("Generate");
    for (const Script& script : scripts) AddBehavior<ScriptedBehavior>(ParentMachine(), script, log);
  }

 private:
  std::vector<Script>& scripts;
  CallLog& log;
};

/// An agent with the three usual keys; each state's behaviours come from the test.
class ScriptedAgent final : public HFSMBase {
 public:
  CallLog log;
  std::vector<Script> wait, move, interaction;
  // The wanted production count doubles as the limit of the hand stack.
  void SetCapacity(int32_t count) { wantProductionCount = count; }

 protected:
  // The states receive references to the lists, not copies, which is why a test can fill them
  // after the agent has been created.
  void GenerateState() override {
    AddState("Wait", std::make_unique<ScriptedState>(*this, wait, log));
    AddState("Move", std::make_unique<ScriptedState>(*this, move, log));
    AddState("Interaction", std::make_unique<ScriptedState>(*this, interaction, log));
  }
};

class StateMachineTest : public ::testing::Test {
 protected:
  StateMachineTest() {
    auto config = std::make_unique<Data::ConfigDataObject>();
    config->changeStateDelay = kChangeStateDelay;
    // Replaces the shared configuration, so the retry delay is the one that the step counts in
    // these tests are based on.
    Data::ConfigDataObject::SetInstance(std::move(config));
    agent = &world.Create("Agent").AddComponent<ScriptedAgent>();
  }

  /// Log entries containing text, in order.
  std::vector<std::string> Only(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& entry : agent->log.Entries()) {
      // Plain substring match: "." finds the behaviour calls, written as name.call, and leaves out
      // "Generate", which has no dot.
      if (entry.find(text) != std::string::npos) found.push_back(entry);
    }
    return found;
  }

  // Declared before the world, so it is built first and destroyed last.
  Engine::Testing::LogCapture logCapture;
  TestWorld world;
  ScriptedAgent* agent = nullptr;
};

TEST_F(StateMachineTest, TriesBehavioursInAscendingWeightAndStopsAtTheFirstThatHolds) {
  // Inserted in an order that differs from the weights, so the expected log can only come from
  // sorting. C has the highest weight and is not asked, because D already holds.
  for (const auto& [name, weight] :
       std::vector<std::pair<std::string, int32_t>>{{"C", 3}, {"A", 0}, {"D", 2}, {"B", 1}}) {
    // The name is copied into the lambda because the list it comes from is a temporary that is
    // gone after the loop.
    agent->move.push_back({name, weight, [name = name] { return name == "D"; }});
  }
  agent->ChangeState("Move");
  world.Step(kStepsPerRetry);
  EXPECT_EQ(Only("."), (std::vector<std::string>{"A.Condition", "B.Condition", "D.Condition", "D.Enter"}));
  EXPECT_TRUE(agent->CurState()->IsPlaying());
  // The key is the type name of the behaviour class, so it is the same for all scripts here.
  EXPECT_EQ(agent->CurBehaviorKey(), "Tavrin::Testing::(anonymous namespace)::ScriptedBehavior");
}

TEST_F(StateMachineTest, RetriesOnlyAfterMoreThanTheDelayOfNotPlayingPhysicsTime) {
  agent->move.push_back({"A", 0, [] { return false; }});
  agent->ChangeState("Move");
  std::vector<int> conditionSteps;
  for (int step = 1; step <= 3 * kStepsPerRetry; ++step) {
    const size_t before = Only("A.Condition").size();
    world.Step();
    if (Only("A.Condition").size() > before) conditionSteps.push_back(step);
  }
  // Tries fall on steps 13, 26 and 39 because each wait starts again from zero. If the excess of
  // 0.01 s were carried over, the third try would come at step 38, where 0.76 s first passes 0.75
  // s.
  EXPECT_EQ(conditionSteps, (std::vector<int>{kStepsPerRetry, 2 * kStepsPerRetry, 3 * kStepsPerRetry}));
  EXPECT_FALSE(agent->CurState()->IsPlaying());
  EXPECT_EQ(agent->CurBehaviorKey(), "");
}

TEST_F(StateMachineTest, GeneratesAndSortsBehavioursOnlyOnTheFirstEntry) {
  agent->move.push_back({"A", 0, [] { return false; }});
  agent->ChangeState("Move");
  agent->ForceChangeState("Wait", false);
  agent->ForceChangeState("Move", false);
  // Three entries but two generations: the second entry to Move reuses its behaviours.
  EXPECT_EQ(Only("Generate").size(), 2u);  // Move once, Wait once.
  EXPECT_TRUE(agent->FindState("Move")->IsInit());
}

TEST_F(StateMachineTest, ChangeStateIsRefusedWhilePlayingAndForceChangeStateAlwaysEnters) {
  agent->move.push_back({"A", 0});
  agent->ChangeState("Move");
  world.Step(kStepsPerRetry);
  ASSERT_TRUE(agent->CurState()->IsPlaying());

  agent->ChangeState("Interaction");  // Refused: Move plays.
  EXPECT_EQ(agent->CurStateKey(), "Move");

  agent->ForceChangeState("Move", true);  // Re-enters the same key, without the behaviour's Exit.
  EXPECT_EQ(agent->CurStateKey(), "Move");
  EXPECT_FALSE(agent->CurState()->IsPlaying());
  EXPECT_TRUE(Only("A.Exit").empty());

  // The forced re-entry also restarts the wait, so a full retry period is needed before Move plays
  // again.
  world.Step(kStepsPerRetry);
  ASSERT_TRUE(agent->CurState()->IsPlaying());
  // With false as the second argument the running behaviour gets its Exit call; with true, as
  // above, it is skipped.
  agent->ForceChangeState("Interaction", false);
  EXPECT_EQ(Only("A.Exit").size(), 1u);
  EXPECT_EQ(agent->CurStateKey(), "Interaction");
}

TEST_F(StateMachineTest, ChangeStateToTheCurrentKeyOrAnUnknownKeyChangesNothing) {
  agent->move.push_back({"A", 0, [] { return false; }});
  agent->ChangeState("Move");
  StateBase* move = agent->CurState();
  agent->ChangeState("Move");
  EXPECT_EQ(agent->CurState(), move);
  EXPECT_EQ(Only("Generate").size(), 1u);

  agent->ChangeState("Sleep");
  EXPECT_EQ(agent->CurState(), move);
  agent->ForceChangeState("Sleep", false);  // Left with no state: idle for good.
  EXPECT_EQ(agent->CurState(), nullptr);
  // These are the first steps of the test, so one Condition entry would mean that a behaviour was
  // asked after the state was lost.
  world.Step(3 * kStepsPerRetry);
  EXPECT_TRUE(Only("A.Condition").empty());
}

TEST_F(StateMachineTest, ABehaviourEndsByForcingTheNextStateFromItsExit) {
  int logicSteps = 0;
  // The exit function passes true so that the forced change does not call this same Exit a second
  // time.
  agent->move.push_back({"Walk",
                         0,
                         [] { return true; },
                         [&logicSteps] { return ++logicSteps > 3; },
                         {},
                         [this] { agent->ForceChangeState("Interaction", true); }});
  agent->interaction.push_back({"Take", 0, [] { return false; }});
  agent->ChangeState("Move");
  // Step 13 selects and enters Walk without running Logic. Steps 14 to 16 find the end condition
  // false and run Logic; on step 17 the counter reaches 4, and since the end is checked before
  // Logic, the behaviour exits with three Logic entries.
  world.Step(kStepsPerRetry + 4);
  EXPECT_EQ(Only("Walk.Logic").size(), 3u);
  EXPECT_EQ(Only("Walk.Exit").size(), 1u);
  EXPECT_EQ(agent->CurStateKey(), "Interaction");
  EXPECT_FALSE(agent->FindState("Move")->IsPlaying());
  EXPECT_EQ(agent->FindState("Move")->CurBehavior(), nullptr);
  EXPECT_EQ(agent->CurBehaviorKey(), "");
  // The new state waits its own full delay before asking its first behaviour.
  world.Step(kStepsPerRetry);
  EXPECT_EQ(Only("Take.Condition").size(), 1u);
}

// An Enter() that stops its own state (a destination or a counter missing right after the
// condition held) must not leave the agent frozen: it chooses again after the next wait.
TEST_F(StateMachineTest, AStateStoppedByItsBehavioursEnterChoosesAgainAfterTheNextWait) {
  int tries = 0;
  agent->move.push_back({"Walk", 0, [] { return true; }, [] { return false; },
                         [this, &tries] {
                           // Only the first Enter stops the state. The machine must not mark it as
                           // playing once Enter returns, or no second choice would be made.
                           if (++tries == 1) agent->CurState()->Stop(true);
                         }});
  agent->ChangeState("Move");
  world.Step(kStepsPerRetry);
  EXPECT_EQ(tries, 1);
  EXPECT_FALSE(agent->CurState()->IsPlaying());
  EXPECT_EQ(agent->CurBehaviorKey(), "");
  world.Step(kStepsPerRetry);
  EXPECT_EQ(tries, 2);
  EXPECT_TRUE(agent->CurState()->IsPlaying());
}

TEST_F(StateMachineTest, HandStackKeepsCapacityAndAnswersNoneWhenEmpty) {
  const Engine::Template& source = RegisterItemTemplate(world.App().Templates(), "Dulcett", ChocoType::Dulcett,
                                                        Engine::MeshBuilder::Box({0.3f, 0.1f, 0.2f}));
  // Each call creates a separate item, so the stack order can be checked by pointer.
  auto make = [&] { return world.App().Instantiate(source).GetComponent<InteractionObjectBase>(); };
  agent->SetCapacity(2);
  EXPECT_EQ(agent->Pop(), nullptr);
  EXPECT_EQ(agent->Peek(), nullptr);
  InteractionObjectBase* first = make();
  InteractionObjectBase* second = make();
  agent->Push(first);
  agent->Push(second);
  agent->Push(make());  // Full: ignored.
  EXPECT_TRUE(agent->IsFullHand());
  EXPECT_EQ(agent->GetOnHandCount(), 2);
  EXPECT_EQ(agent->Peek(), second);
  EXPECT_EQ(agent->Pop(), second);
  EXPECT_EQ(agent->Pop(), first);
  EXPECT_EQ(agent->Pop(), nullptr);
  // The stack was emptied above, so there is room again and the item can be put back.
  agent->Push(first);
  agent->GetGameObject().SetActive(false);  // Disabling empties the stack, the item stays.
  EXPECT_EQ(agent->OnHandCount(), 0);
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
}

TEST_F(StateMachineTest, AHeldTableOrSlotIsReplacedOnlyAfterBeingSetToNone) {
  Engine::GameObject& places = world.Create("Places");
  auto& tableA = world.Create("TableA").AddComponent<Table>();
  auto& tableB = world.Create("TableB").AddComponent<Table>();
  auto& slotA = places.AddComponent<DestinationPoint>();
  auto& slotB = world.Create("SlotB").AddComponent<DestinationPoint>();

  agent->SetPoint(&slotA);
  // Ignored, because a slot is already held; clearing it with null first is what lets the same
  // call succeed below.
  agent->SetPoint(&slotB);
  EXPECT_EQ(agent->Point(), &slotA);
  agent->SetPoint(nullptr);
  EXPECT_EQ(agent->Point(), nullptr);
  agent->SetPoint(&slotB);
  EXPECT_EQ(agent->Point(), &slotB);

  agent->SetTargetTable(&tableA);
  agent->SetTargetTable(&tableB);
  EXPECT_EQ(agent->TargetTable(), &tableA);
  agent->SetTargetTable(nullptr);
  agent->SetTargetTable(&tableB);
  EXPECT_EQ(agent->TargetTable(), &tableB);
  // The agent still holds this table when it is destroyed, and the getter must give null instead
  // of the old pointer one step later.
  world.App().Destroy(tableB.GetGameObject());  // A destroyed table reads as none.
  world.Step();
  EXPECT_EQ(agent->TargetTable(), nullptr);
}

TEST(AgentArrivalTest, IsNotArrivedWhilePendingThenArrivesByTheRule) {
  TestWorld world;
  Engine::NavigationWorld& navigation = world.ActiveScene().Service<Engine::NavigationWorld>();
  Engine::NavMeshGeometry geometry;
  geometry.floors.push_back({{0, 0, 0}, {12, 12}});
  ASSERT_TRUE(navigation.Build(geometry).succeeded);
  Engine::GameObject& object = world.Create("Agent");
  object.GetTransform().SetPosition({-3, 0, 0});
  auto& navAgent = object.AddComponent<Engine::NavMeshAgent>();
  auto& agent = object.AddComponent<ScriptedAgent>();
  // The link to the navigation agent is set by hand, before the first step, as the arrival checks
  // below depend on it.
  agent.agent = navAgent;
  world.Step();
  EXPECT_TRUE(agent.IsArrive());  // No destination yet.

  // Asking for the point it stands on: pending first, although nothing is left to walk.
  ASSERT_TRUE(navAgent.SetDestination(object.GetTransform().Position()));
  // No step has run since the request, so the path is still pending. Remaining distance alone
  // would already count as arrived here.
  ASSERT_TRUE(navAgent.PathPending());
  EXPECT_FALSE(agent.IsArrive());

  // The new goal lies 6 units from the start, far enough that five steps leave the agent still on
  // its way.
  ASSERT_TRUE(navAgent.SetDestination({3, 0, 0}));
  world.Step(5);
  EXPECT_FALSE(agent.IsArrive());  // Walking.
  EXPECT_TRUE(world.StepUntil([&] { return agent.IsArrive(); }, 500));
  EXPECT_NEAR(object.GetTransform().Position().x, 3.0f, 0.1f);
}

}  // namespace
}  // namespace Tavrin::Testing
