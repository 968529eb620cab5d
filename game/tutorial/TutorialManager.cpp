/*
 * Leads the player through a list of points, one at a time. StartUp waits for the data and the
 * flow, takes the saved index and presents that point; a routine then polls until the point's
 * condition holds. WaitPoint clears away the old arrow and text, and NextPoint raises the index,
 * presents the next point and records the progress. curIndex selects the current point, and an
 * index outside the list means the tutorial is over.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/CameraMover.h"
#include "game/player/JoyStick.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/Readiness.h"
#include "game/tutorial/TutorialMapArrow.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupParams.h"
#include "game/ui/PopupTutorialText.h"

namespace Tavrin {

namespace {

int32_t ListLength(const std::vector<TutorialPointData>& list) {
  // Capped so that the size compares with the 32-bit curIndex without wrapping.
  return static_cast<int32_t>(std::min<size_t>(list.size(), std::numeric_limits<int32_t>::max()));
}

Engine::Vector3 PositionOf(const TutorialPointData& point) {
  const Engine::Transform* node = point.Point();
  // A point whose node is gone counts as the world origin.
  return node ? node->Position() : Engine::Vector3::Zero();
}

TutorialData* StageTutorialData() {
  GameProgressData* progress = Readiness::SceneStageProgress();
  return progress ? &progress->TutorailData() : nullptr;
}

}  // namespace

void TutorialManager::Start() { StartRoutine(StartUp()); }

Engine::Routine TutorialManager::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsGlobalDataLoaded);
  co_await Engine::WaitUntil(Readiness::IsFlowReady);
  if (!player) {
    if (InGameFlowManager* flow = ManagerTable::InGameFlowManager()) player = flow->PlayerController();
  }

  if (isIgnoreTuto) {
    curIndex = IgnoredIndex;
  } else {
    tutorialData = StageTutorialData();
    const TutorialData* saved = tutorialData;
    curIndex = saved ? saved->Index() : 0;
    // Just negative values are reset. An index at or past the end is kept, as that is how a
    // finished tutorial is stored.
    if (curIndex < 0) {
      Engine::Log::Error("The saved tutorial index {0} is negative; the tutorial starts at its first point", curIndex);
      curIndex = 0;
    }
  }

  if (HasCurrentPoint()) {
    PresentCurrentPoint();
    StartWaiting();
  } else {
    isEndTuto = true;
    HideMapArrow();
  }
  // Set last: TutorialArrow waits for this flag and then reads the end state and the current
  // point, which must be settled by then.
  isEndInit = true;
}

bool TutorialManager::HasCurrentPoint() const { return curIndex >= 0 && curIndex < ListLength(pointDataList); }

void TutorialManager::HideMapArrow() {
  if (TutorialMapArrow* mapArrow = arrow.Get()) mapArrow->GetGameObject().SetActive(false);
}

void TutorialManager::PresentCurrentPoint() {
  const TutorialPointData& point = pointDataList[static_cast<size_t>(curIndex)];
  const Engine::Vector3 position = PositionOf(point);
  if (InGameFlowManager* flow = ManagerTable::InGameFlowManager()) {
    if (JoyStick* joyStick = flow->JoyStick()) joyStick->SetCanUse(false);
  }
  if (PopupController* popups = ManagerTable::PopupController()) {
    popups->OpenPopup(Const::Popup::TutoText, std::make_shared<PopupTutoParam>(point.Text(), textShowTime));
  }
  if (CameraMover* mover = cameraMover.Get()) mover->MoveToTarget(position, moveCameraDuration);
  // Height comes from the point's arrow setting alone: a point at (-8, 0, 23.1) with 2.5 puts the
  // arrow at (-8, 2.5, 23.1).
  if (TutorialMapArrow* mapArrow = arrow.Get()) mapArrow->SetPoint({position.x, point.ArrowYPosition(), position.z});
}

// Returns a test that is polled over many frames, so it captures references it can check again on
// each call, not the point itself. Without a player the Move, OnHand and Give tests stay false.
std::function<bool()> TutorialManager::CompletionTest(const TutorialPointData& point) const {
  const Engine::Ref<PlayerController> walker = player;
  switch (point.Type()) {
    case TutorialType::Coinplace:
      // A paid-off coin place hides itself; a destroyed one counts as paid.
      return [place = point.coinPlace] {
        const CoinPlace* live = place.Get();
        return !live || !live->GetGameObject().ActiveSelf();
      };
    case TutorialType::Move:
      return [walker, node = point.point, distance = point.Distance()] {
        const PlayerController* live = walker.Get();
        const Engine::Transform* spot = node.Get();
        // Compares squares and so needs no root: at 1.5 m the value is 2.25, which is within a
        // reach of 4.
        return live && spot && (live->GetTransform().Position() - spot->Position()).SqrMagnitude() <= distance;
      };
    case TutorialType::OnHand:
      return [walker] { return walker && walker->IsFull(); };
    case TutorialType::Give:
      return [walker] { return walker && walker->GetOnHandCount() <= 0; };
  }
  // An empty function marks a type without a test; StartWaiting then starts no routine.
  return {};
}

void TutorialManager::StartWaiting() {
  // One wait at a time, or two routines could both advance the index.
  if (waitRoutine.IsRunning() || !HasCurrentPoint()) return;
  const TutorialPointData& point = pointDataList[static_cast<size_t>(curIndex)];
  std::function<bool()> isDone = CompletionTest(point);
  if (!isDone) return;
  waitRoutine = StartRoutine(WaitPoint(std::move(isDone), point.Type() != TutorialType::Coinplace));
}

Engine::Routine TutorialManager::WaitPoint(std::function<bool()> isDone, bool pauseAfter) {
  co_await Engine::WaitUntil(isDone);

  if (TutorialMapArrow* mapArrow = arrow.Get()) {
    mapArrow->HideAni();
    // Also ends if the arrow is destroyed, which would otherwise never report its end.
    co_await Engine::WaitUntil([mapArrow = arrow] { return !mapArrow || mapArrow->IsEndAni(); });
  }

  PopupController* popups = ManagerTable::PopupController();
  if (auto* text = popups ? dynamic_cast<PopupTutorialText*>(popups->GetPopupByKey(Const::Popup::TutoText)) : nullptr) {
    text->CloseAction();
    // The next point opens its text under the same key, so the old popup has to be gone first.
    co_await Engine::WaitUntil([] {
      const PopupController* live = ManagerTable::PopupController();
      return !live || !live->IsOpenedPopup(Const::Popup::TutoText);
    });
  }

  if (pauseAfter) co_await Engine::WaitForSeconds(delay);

  // This routine is still running here; unless it lets go of its own handle, StartWaiting below
  // would see a running wait and refuse.
  waitRoutine = {};
  isEndTuto = NextPoint();
  // The next wait begins before the callback, which therefore finds the new point already current.
  if (!isEndTuto) StartWaiting();
  // A copy: the action may clear itself while it runs.
  if (const std::function<void()> callback = waitEndCallBack) callback();
}

bool TutorialManager::NextPoint() {
  // Stops at the largest value, since signed overflow is undefined.
  if (curIndex < std::numeric_limits<int32_t>::max()) ++curIndex;
  if (HasCurrentPoint()) {
    PresentCurrentPoint();
  } else {
    HideMapArrow();
    isEndTuto = true;
  }
  if (!tutorialData) tutorialData = StageTutorialData();
  // After the last of 4 points this stores 4, so the next start finds no current point and ends at
  // once.
  if (tutorialData) tutorialData->UpdateCurIndex(curIndex);
  return isEndTuto;
}

Engine::Transform* TutorialManager::GetCurPoint() const {
  if (pointDataList.empty()) return nullptr;
  const auto last = pointDataList.size() - 1;
  // Clamped to the list: with 4 points a finished index of 4 still gives the last point, and a
  // negative one gives the first.
  const auto index = curIndex < 0 ? size_t{0} : std::min(static_cast<size_t>(curIndex), last);
  return pointDataList[index].Point();
}

}  // namespace Tavrin
