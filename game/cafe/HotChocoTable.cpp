/*
 * Restores the machine station from its saved record and shows the model for the machine level.
 * Init fills both storages and then has the cafe controller repeat its level-ups until the saved
 * level is reached. LevelUp does not raise the level itself: it reads the level from the
 * controller and adjusts models, cup storage and pointer to it. CupsComing tells callers whether
 * more cups can be expected.
 */
#include "game/cafe/HotChocoTable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeMachine.h"
#include "game/cafe/HotChocoStorage.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/RestoredValue.h"
#include "game/data/SimpleRecords.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {
constexpr float LevelScaleSeconds = 0.6f;
}  // namespace

void HotChocoTable::Init(CafeMachineData& data) {
  // The storages are restored even when the record is not open; only the level-ups below depend on
  // that.
  if (CafeMachineStorage* input = cafeMachineStorage.Get()) input->InitByLoadData(data);
  if (auto* cups = dynamic_cast<HotChocoStorage*>(targetStorage.Get())) {
    cups->Init(data);
  } else {
    Engine::Log::Error("HotChocoTable {0}: the cup storage is not a HotChocoStorage", GetGameObject().Name());
  }
  if (!data.IsOpen()) return;
  DebugManagement::Debug("MACHINE LEVEL : {0}", data.Level());

  CafeController* cafe = ManagerTable::CafeController();
  if (!cafe) return;
  // One level-up per saved level (each writes the reached level back), never past the last model.
  const int32_t highest = std::max(static_cast<int32_t>(levelObject.size()) - 1, 0);
  // Used only to name the record passed to ClampRestored, so a missing progress object does not
  // stop the restore.
  const GameProgressData* progress = Readiness::SceneStageProgress();
  // Fixed once before the loop, as the level-ups write to the record: with level 2 saved, the
  // first would write 1, and a loop testing the record would stop there.
  const int32_t target =
      ClampRestored(data.Level(), 0, highest,
                    progress ? progress->RecordKey(Const::SaveDataKey::CafeMachineData) : "cafe machine", "level");
  // With two models the highest level is 1, so a saved 5 is brought down to 1 and the record is
  // corrected too. The loop that follows needs each MachineLevelUp to raise MachineCurLevel, or it
  // would not end.
  if (target != data.Level()) data.UpdateLevel(target);
  while (cafe->MachineCurLevel() < target) cafe->MachineLevelUp();
}

// The controller's level must already be the new one when this runs. Without a controller the
// model of level 0 is shown.
void HotChocoTable::LevelUp(bool playEffect) {
  Engine::Transform& transform = GetTransform();
  Engine::TweenRunner& tweens = Engine::Tweens(*this);
  // Ends a pop-in that is still running, which would otherwise keep changing the scale alongside
  // the new one.
  tweens.Kill(transform);
  transform.SetLocalScale(Engine::Vector3::Zero());
  tweens.Scale(transform, Engine::Vector3::One(), LevelScaleSeconds).SetEase(Engine::Ease::OutBack);

  const CafeController* cafe = ManagerTable::CafeController();
  const int32_t level = cafe ? cafe->MachineCurLevel() : 0;
  Engine::GameObject* shown = nullptr;
  // Visits every model, so the earlier one is hidden as the current one appears. A level beyond
  // the list hides them all and leaves shown null, and the pointer then stays where it is.
  for (size_t i = 0; i < levelObject.size(); ++i) {
    Engine::GameObject* model = levelObject[i].Get();
    if (!model) continue;
    const bool current = static_cast<int32_t>(i) == level;
    model->SetActive(current);
    if (!current) continue;
    shown = model;
    // A level without an entry in levelStorageTrans leaves the cup storage at its present
    // position.
    if (targetStorage && i < levelStorageTrans.size())
      targetStorage->GetTransform().SetLocalPosition(levelStorageTrans[i]);
  }
  // The pointer moves under the shown model because the other models are inactive, and a pointer
  // below one of them would be inactive as well.
  if (Tavrin::ChocoPointer* pointer = chocoPointer.Get(); pointer && shown) {
    pointer->GetTransform().SetParent(&shown->GetTransform(), true);
    if (nextLevelChocoPointerTrans)
      pointer->GetTransform().SetLocalPosition(nextLevelChocoPointerTrans->LocalPosition());
  }
  if (playEffect) PlayEffect();
}

// Cups already standing in the cup storage do not count. Both tests are needed, since a machine
// can still be processing when the input storage is empty.
bool HotChocoTable::CupsComing() const {
  if (!GetGameObject().ActiveInHierarchy()) return false;
  if (const CafeMachineStorage* input = cafeMachineStorage.Get(); input && input->GetObjectCount() > 0) return true;
  for (const auto& machine : machines) {
    if (machine && machine->IsProcessing()) return true;
  }
  return false;
}

void HotChocoTable::PlayEffect() {
  if (Engine::ParticleSystem* particles = effect.Get()) particles->Replay();
}

}  // namespace Tavrin
