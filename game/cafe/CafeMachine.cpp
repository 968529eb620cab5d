/*
 * Runs one brewing cycle at a time as a chain of routines: Update starts Loading, Loading starts
 * Brewing, and Brewing starts itself afresh for each further cup until EndFillMachine clears
 * isProcessing. Chocolates go from the input storage to the liquid slots and then to the pool,
 * while cups come from the pool into the cup storage. curStepIndex ties the steps together: it
 * gives the label, picks the liquid animation and ends the run when it falls below zero. Update
 * does nothing until StartUp has waited for the scene data and the flow.
 */
#include "game/cafe/CafeMachine.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/cafe/CafeController.h"
#include "game/data/ObjectData.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {
constexpr float LoadSpeed = 3.0f;
constexpr float LoadIntervalSeconds = 0.15f;
}  // namespace

void CafeMachine::Start() {
  // The model's opening clip carries an event of this name: the liquid starts rising with it.
  if (Engine::Animator* animator = machineAnimator ? machineAnimator->Animator() : nullptr) {
    animator->AddEventListener(std::string(MakeEventName), [this] { PlayMakeAni(); });
    boundAnimator = *animator;
  }
  StartRoutine(StartUp());
}

void CafeMachine::OnDestroy() {
  // The listener captures this, so it must be gone before the machine is. boundAnimator remembers
  // the animator it was added to, whatever machineAnimator refers to by now.
  if (Engine::Animator* animator = boundAnimator.Get()) animator->RemoveEventListeners(MakeEventName);
}

Engine::Routine CafeMachine::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  co_await Engine::WaitUntil(Readiness::IsFlowReady);
  InGameDataManager* data = ManagerTable::InGameDataManager();
  if (!data || !data->TryGetObjectData(ChocoType::HotChocoCup, hotChocoCupData) || !hotChocoCupData) {
    hotChocoCupData = nullptr;
    Engine::Log::Error("CafeMachine {0}: there is no HotChocoCup definition to make cups of", GetGameObject().Name());
  }
  SetLabel(cafeMachineStorage ? cafeMachineStorage->GetObjectCount() : 0);
  isStarted = true;
}

void CafeMachine::Update() {
  if (!isStarted || isProcessing) return;
  if (footHold && footHold->IsOn()) return;
  CafeMachineStorage* input = cafeMachineStorage.Get();
  if (!input || input->GetObjectCount() <= 0 || SlotCount() <= 0) return;
  const CafeController* cafe = ManagerTable::CafeController();
  if (!cafe || cafe->CurMachineIndex() != index) return;

  // Set before the routine starts, so the next Update cannot begin a second run while Loading
  // waits out delayTime.
  isProcessing = true;
  // Five chocolates and three slots give index 2 and the label 3/3. This is only the plan: Loading
  // lowers it when fewer chocolates are left.
  curStepIndex = std::min(input->GetObjectCount(), SlotCount()) - 1;
  SetLabel(curStepIndex + 1);
  StartRoutine(Loading());
}

Engine::Routine CafeMachine::Loading() {
  co_await Engine::WaitForSeconds(delayTime);
  if (AnimationPlayer* machine = machineAnimator.Get()) machine->Play(machineAnimationKey.Open(), false);
  const int32_t wanted = curStepIndex + 1;
  int32_t loaded = 0;
  for (int32_t k = 0; k < wanted; ++k) {
    // For a machine's storage, PopObject saves a count one lower and CountInRun(1) raises it
    // again: with 5 waiting and none in a run, the record goes to 4 and back to 5.
    InteractionObjectBase* choco = cafeMachineStorage ? cafeMachineStorage->PopObject() : nullptr;
    if (!choco) break;                  // The other machine took the rest meanwhile: one cup per chocolate loaded.
    cafeMachineStorage->CountInRun(1);  // Saved as input until its cup is made.
    ++loaded;
    inLiquidChocoList.emplace_back(choco);
    // k stays inside the array because Update capped curStepIndex at SlotCount() - 1.
    if (Engine::Transform* slot = inLiquidChocoTransArray[static_cast<size_t>(k)].Get()) {
      choco->GetTransform().SetParent(slot, true);
      choco->Init(MoveType::Bezier, slot, LoadSpeed, true, slot->LocalEulerAngles());
    }
    co_await Engine::WaitForSeconds(LoadIntervalSeconds);
  }
  // Comes after the last pop: while this machine holds the turn, the index check in Update keeps
  // the other one from starting a run.
  if (CafeController* cafe = ManagerTable::CafeController(); cafe && cafe->MachineCurLevel() > 0) {
    cafe->SetCurMachineIndex();
  }
  // The co_return is needed: EndFillMachine stops routines only at their next suspension, so
  // without it the code would run on and start Brewing.
  if (loaded == 0) {
    EndFillMachine();
    co_return;
  }
  curStepIndex = loaded - 1;
  SetLabel(loaded);
  StartRoutine(Brewing());
}

// Makes one cup per pass. Three loaded chocolates start at index 2: the passes at 2, 1 and 0 each
// make a cup under the labels 3, 2 and 1, then -1 ends the run with label 0.
Engine::Routine CafeMachine::Brewing() {
  // Both machines may wake in the frame one cup place frees: the one that comes second waits on.
  do {
    co_await Engine::WaitUntil([this] { return !hotChocoStorage || !hotChocoStorage->IsFull(); });
    co_await Engine::WaitUntil([this] {
      const AnimationPlayer* liquid = liquidAnimator.Get();
      const std::string* step = StepAnimation();
      // A missing liquid player or step counts as finished, so a machine without these animations
      // still brews.
      return !liquid || !step || liquid->IsEndAni(*step);
    });
  } while (hotChocoStorage && hotChocoStorage->IsFull());
  // Only the first pass of a run finds chocolates here, since the call empties the list.
  ReturnLoadedChocolates();
  if (!MakeCup()) co_return;  // Nothing to make cups with: the run stops here (logged).
  --curStepIndex;
  if (curStepIndex < 0) {
    EndFillMachine();
    co_return;
  }
  if (AnimationPlayer* liquid = liquidAnimator.Get(); liquid && StepAnimation()) liquid->Play(*StepAnimation(), false);
  // The next cup waits afresh; this routine ends at its next suspension.
  StopAllRoutines();
  // Must follow the stop, which would otherwise end the new routine as well.
  StartRoutine(Brewing());
  SetLabel(curStepIndex + 1);
}

void CafeMachine::ReturnLoadedChocolates() {
  ObjectPool* pool = ManagerTable::ObjectPool();
  for (const Engine::Ref<InteractionObjectBase>& choco : inLiquidChocoList) {
    if (!choco) continue;
    Engine::GameObject& object = choco->GetGameObject();
    if (pool) {
      pool->DestroyObject(ObjectPool::KeyOf(object.Name()), object);
    } else {
      App().Destroy(object);
    }
  }
  inLiquidChocoList.clear();
}

bool CafeMachine::MakeCup() {
  ObjectPool* pool = ManagerTable::ObjectPool();
  Engine::Transform* place = cupTrans.Get();
  const Engine::Template* source = hotChocoCupData ? App().Templates().Find(hotChocoCupData->Template()) : nullptr;
  if (!pool || !place || !source) {
    Engine::Log::Error("CafeMachine {0}: cannot make a cup (no pool, cup place or cup template)",
                       GetGameObject().Name());
    return false;
  }
  Engine::GameObject& cupObject =
      pool->CreateObject(hotChocoCupData->Template(), *source, place->Position(), place->Rotation());
  cupObject.GetTransform().SetParent(place, true);
  InteractionObjectBase* cup = cupObject.GetComponent<InteractionObjectBase>();
  curHotChoco = cup;
  cupObject.SetActive(false);
  place->GetGameObject().SetActive(true);
  // From here on the cup exists, so each failure has to hand it back to the pool before returning.
  if (!cup || !hotChocoStorage) {
    pool->DestroyObject(hotChocoCupData->Template(), cupObject);
    Engine::Log::Error("CafeMachine {0}: the cup template has no item, or there is no cup storage",
                       GetGameObject().Name());
    return false;
  }
  cupObject.SetActive(true);
  if (!hotChocoStorage->PushObject(cup)) {
    // Brewing waits for room first: a refused cup would fly to a place that is not its own.
    pool->DestroyObject(hotChocoCupData->Template(), cupObject);
    return false;
  }
  // Lowered only once the cup is stored, so a cup that fails leaves its chocolate in the saved
  // count. With 4 waiting and 3 in the run, the record goes from 7 to 6.
  if (cafeMachineStorage) cafeMachineStorage->CountInRun(-1);
  cup->GetTransform().SetParent(&hotChocoStorage->GetTransform(), true);
  cup->Init(MoveType::Bezier, hotChocoStorage->GetTargetPos(), LoadSpeed, false, Engine::Vector3::Zero());
  return true;
}

// Reached from Loading when nothing was loaded and from Brewing after the last cup. Clearing
// isProcessing is what lets Update start another run.
void CafeMachine::EndFillMachine() {
  if (textObject) textObject->SetActive(true);
  SetLabel(0);
  if (cupTrans) cupTrans->GetGameObject().SetActive(false);
  isProcessing = false;
  if (machineAnimator) machineAnimator->ResetAni();
  if (liquidAnimator) liquidAnimator->ResetAni();
  curHotChoco = nullptr;
  if (CafeController* cafe = ManagerTable::CafeController()) cafe->SetCurMachineIndex(index);
  StopAllRoutines();
}

void CafeMachine::PlayMakeAni() {
  if (machineAnimator) machineAnimator->Play(machineAnimationKey.Make(), false);
  if (AnimationPlayer* liquid = liquidAnimator.Get(); liquid && StepAnimation()) liquid->Play(*StepAnimation(), false);
}

void CafeMachine::SetLabel(int32_t count) {
  if (countText) countText->SetText(std::to_string(count) + "/" + std::to_string(SlotCount()));
}

// Index 2 picks the third name. An index outside the list, such as the -1 left after the last cup,
// gives null, and the callers then leave the liquid alone.
const std::string* CafeMachine::StepAnimation() const {
  const std::vector<std::string>& steps = liquidAnimationKey.AnimationStepList();
  if (curStepIndex < 0 || static_cast<size_t>(curStepIndex) >= steps.size()) return nullptr;
  return &steps[static_cast<size_t>(curStepIndex)];
}

}  // namespace Tavrin
