/*
 * Collects payments for one unlock and carries it out once the price is covered. AddMoney raises
 * nowMoney; while something remains it updates the text and fill bar and saves the sum, otherwise
 * Unlock removes the saved sum and acts by type. isBought and isHide refuse further payments until
 * Reset clears them for the table types it handles. StartUp waits for the flow and then restores a
 * saved sum if this place's order is the current one. Saved sums are keyed by order, type and the
 * rank from PaidIndex.
 */
#include "game/flow/CoinPlace.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/floor/Counter.h"
#include "game/flow/CoinPlaceTargets.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {

constexpr float kPopDuration = 0.3f;   ///< Pop-in and hide. [s]
constexpr float kFillDuration = 0.1f;  ///< [s]
constexpr float kMinimumShare = 0.1f;  ///< The fill bar never shows less.

void PlayPurchase() {
  if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->PlaySFX(Const::Sound::Purchase, 1.0f, 1.0f, false);
}

/// needMoneyCount - nowMoney without overflow.
int32_t Remaining(int32_t price, int32_t paid) {
  // A double holds each int32 exactly, so the difference is right before it is cut back to an
  // integer. An overpaid place gives a negative result: 100 - 130 = -30.
  return Engine::Mathf::TruncateToInt32(static_cast<double>(price) - static_cast<double>(paid));
}

/// Pops an object in from scale zero to targetScale.
void PopIn(Engine::GameObject& object, Engine::Vector3 targetScale) {
  Engine::Transform& transform = object.GetTransform();
  Engine::TweenRunner& tweens = Engine::Tweens(object);
  transform.SetLocalScale(Engine::Vector3::Zero());
  object.SetActive(true);
  // An older tween on this transform would otherwise keep writing the scale alongside the new one.
  tweens.Kill(transform);
  tweens.Scale(transform, targetScale, kPopDuration).SetEase(Engine::Ease::OutBack);
}

}  // namespace

// Zero or less counts as paid, so overpayment is complete too.
bool CoinPlace::IsAllPayment() const { return Remaining(needMoneyCount, nowMoney) <= 0; }

void CoinPlace::Awake() {
  ShowRemaining(needMoneyCount);
  // Slot 0 is never switched on here: types without an icon of their own leave through the default
  // case.
  size_t icon = 0;
  switch (type) {
    case CoinPlaceType::HireCasher:
      icon = 1;
      break;
    case CoinPlaceType::CafeTableLevelUp:
    case CoinPlaceType::CafeMachineLevelUp:
      icon = 2;
      break;
    case CoinPlaceType::NewMap:
      icon = 3;
      break;
    default:
      return;
  }
  if (icon < icons.size() && icons[icon]) icons[icon]->SetActive(true);
}

void CoinPlace::Start() { StartRoutine(StartUp()); }

Engine::Routine CoinPlace::StartUp() {
  // The progress and the flow manager are looked up only after this wait, as neither can be
  // counted on earlier.
  co_await Engine::WaitUntil(Readiness::IsFlowReady);
  stageProgress = Readiness::SceneStageProgress();
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!flow) co_return;
  if (order == flow->CoinPlaceOrder()) RestorePaid();
  // Only an active first place, with the flow still at its beginning, draws the camera to itself.
  if (order == 0 && flow->CoinPlaceOrder() == 0 && GetGameObject().ActiveInHierarchy() && isCameraMove) {
    flow->MoveCamera(GetTransform().Position());
  }
}

void CoinPlace::ShowRemaining(int32_t remaining) {
  if (Engine::Text* text = countText.Get()) text->SetText(std::to_string(remaining));
}

void CoinPlace::AddMoney(int32_t price) {
  if (isBought || isHide) return;
  // The sum stops at the integer limit; wrapping to a negative would make a paid place look
  // unpaid.
  nowMoney = Engine::Mathf::SaturatingAdd(nowMoney, price);
  // With a price of 100 and 40 paid, adding 25 makes nowMoney 65: 35 is shown and kept in
  // needMoney, 65 is saved, and the bar aims for 0.65.
  const int32_t remaining = Remaining(needMoneyCount, nowMoney);
  if (remaining > 0) {
    ShowRemaining(remaining);
    needMoney = remaining;
    SavePaid();
    OnFiil();
    return;
  }
  Unlock();
}

void CoinPlace::Unlock() {
  // Set before anything else, so payments arriving during the hide animation are refused.
  isBought = true;
  // The partial sum from earlier payments would otherwise stay in the record after the purchase.
  ForgetPaid();
  PlayPurchase();
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  InGameDataManager* data = ManagerTable::InGameDataManager();
  const auto advance = [flow] {
    if (flow) flow->CoinPlaceOpen();
  };
  switch (type) {
    case CoinPlaceType::CreateTable:
    case CoinPlaceType::CreateTableTwice:
    case CoinPlaceType::CreateTableCount:
      // Table types go through OpenTable instead of advance, and return without reaching Finish.
      isHide = true;
      if (flow) flow->OpenTable(true);
      HideThis();
      return;
    case CoinPlaceType::HireCasher:
      HireCasher();
      advance();
      HideThis();
      break;
    case CoinPlaceType::Offfice:
      if (Engine::GameObject* building = office.Get()) {
        // The target scale is read before PopIn sets the local scale to zero.
        PopIn(*building, building->GetTransform().LossyScale());
        advance();
        HideThis();
      }
      break;
    case CoinPlaceType::Casher:
    case CoinPlaceType::Trash:
      break;
    case CoinPlaceType::Counter:
      if (Tavrin::Counter* counter = data ? data->GetCounterByType(counterType) : nullptr) {
        DebugManagement::WriteDebug("Counter {0}", ToString(counterType));
        counter->GetGameObject().SetActive(true);
        counter->Open();
        advance();
        HideThis();
      } else {
        DebugManagement::WriteDebug("{0} is Null", ToString(counterType));
      }
      break;
    case CoinPlaceType::NewMap:
      if (wall) wall->SetActive(false);
      if (newMap) PopIn(*newMap, Engine::Vector3::One());
      advance();
      HideThis();
      break;
    case CoinPlaceType::CafeCounter:
      if (Tavrin::Counter* counter = data ? data->GetCounterByType(counterType) : nullptr) {
        DebugManagement::WriteDebug("Counter Open {0}", ToString(counterType));
        counter->GetGameObject().SetActive(true);
        counter->Open();
      }
      if (flow) flow->OpenTable(true);
      HideThis();
      break;
    case CoinPlaceType::CafeMachine:
      // The flow is informed through AddOpenTableIndex here, not through CoinPlaceOpen.
      if (flow) flow->AddOpenTableIndex();
      if (Engine::GameObject* station = machineParent.Get()) {
        PopIn(*station, Engine::Vector3::One());
        if (HotChocoStation* effect = FindHotChocoStation(*station)) effect->PlayEffect();
      }
      // Saved as open even when no machine object is assigned to pop in.
      if (GameProgressData* progress = StageProgress()) progress->GetCafeMachineData().UpdateIsOpen(true);
      HideThis();
      break;
    case CoinPlaceType::CafeTable:
      // The flow advances even when no cafe is found to carry out the unlock; the two level-up
      // cases work the same way.
      if (CafeUnlocks* cafe = FindCafeUnlocks(App())) cafe->OpenTable();
      advance();
      HideThis();
      break;
    case CoinPlaceType::CafeTableLevelUp:
      if (CafeUnlocks* cafe = FindCafeUnlocks(App())) cafe->TableLevelUp(targetTableIndex);
      advance();
      HideThis();
      break;
    case CoinPlaceType::CafeMachineLevelUp:
      if (CafeUnlocks* cafe = FindCafeUnlocks(App())) cafe->MachineLevelUp();
      advance();
      HideThis();
      break;
  }
  Finish();
}

void CoinPlace::Finish() {
  PlayPurchase();
  // Coming from AddMoney, the remainder is zero or less here, so OnFiil returns at its first check
  // and leaves the bar alone.
  const int32_t remaining = Remaining(needMoneyCount, nowMoney);
  ShowRemaining(remaining);
  needMoney = remaining;
  OnFiil();
}

void CoinPlace::HideThis() {
  Engine::Transform& transform = GetTransform();
  Engine::TweenRunner& tweens = Engine::Tweens(*this);
  tweens.Kill(transform);
  // The place may be destroyed while it shrinks, so the callback holds a reference it can test.
  const Engine::Ref<Engine::GameObject> self = GetGameObject();
  tweens.Scale(transform, 0.0f, kPopDuration).SetEase(Engine::Ease::OutBack).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

void CoinPlace::OnFiil() {
  // This also guards the division below: with nowMoney at zero or more, getting past it means
  // needMoneyCount is positive.
  if (IsAllPayment()) return;
  Engine::GameObject* bar = fill.Get();
  if (!bar) return;
  bar->SetActive(true);
  // While one fill tween runs, further payments start no other; the bar catches up with the first
  // payment after it ends.
  if (isHold) return;
  // Paying 5 of 100 gives 0.05, which is raised to 0.1 so that the bar is visible.
  const float share =
      std::clamp(static_cast<float>(nowMoney) / static_cast<float>(needMoneyCount), kMinimumShare, 1.0f);
  isHold = true;
  const Engine::Ref<CoinPlace> self = this;
  Engine::Tweens(*bar)
      .ScaleY(bar->GetTransform(), share, kFillDuration)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([self] {
        if (CoinPlace* place = self.Get()) place->isHold = false;
      });
}

void CoinPlace::OffFill() {
  if (Engine::GameObject* bar = fill.Get()) Engine::Tweens(*bar).Kill(bar->GetTransform());
  // Cleared by hand, since a killed tween need not run its completion callback; left set, the flag
  // would block later fills.
  isHold = false;
}

void CoinPlace::HireCasher() {
  StaffHiring* staff = FindStaffHiring(App());
  if (!staff) return;
  const Engine::Transform* spot = casherPos.Get();
  // Without an authored spot the cashier appears at the coin place itself.
  const Engine::Vector3 position = spot ? spot->Position() : GetTransform().Position();
  staff->HireStaff(Const::StaffKey::Casher, position, Engine::Quaternion::Identity());
}

void CoinPlace::ForceHireCasher() { HireCasher(); }

// Gives the end state of the NewMap purchase directly, without the pop-in and without advancing
// the flow.
void CoinPlace::ForceOpenMap() {
  if (wall) wall->SetActive(false);
  if (newMap) newMap->SetActive(true);
}

void CoinPlace::Reset() {
  if (type != CoinPlaceType::CreateTable && type != CoinPlaceType::CreateTableTwice) {
    if (StaffHiring* staff = FindStaffHiring(App())) staff->FireStaff(Const::StaffKey::Production);
    return;
  }
  // HideThis shrinks the place to zero, so the scale must be restored for it to be seen again. The
  // object is not activated here.
  GetTransform().SetLocalScale(Engine::Vector3::One());
  if (Engine::GameObject* bar = fill.Get()) bar->GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});
  ShowRemaining(needMoneyCount);
  // The saved sum goes together with the one in memory; otherwise a later start could restore the
  // old payment.
  ForgetPaid();
  nowMoney = 0;
  needMoney = 0;
  isHide = false;
  isBought = false;
}

void CoinPlace::Open() {
  Engine::Transform& transform = GetTransform();
  transform.SetLocalScale(Engine::Vector3::Zero());
  const Engine::Ref<Engine::GameObject> self = GetGameObject();
  Engine::Tweens(*this).Scale(transform, 1.0f, kPopDuration).SetEase(Engine::Ease::OutBack).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

// Tells apart places that share order and type by their position among each other in the flow's
// list: three such places get 0, 1 and 2. Saved sums rely on this, so reordering such places would
// give one place's payment to another. Without a flow, or for a place not in the list, the result
// is 0.
int32_t CoinPlace::PaidIndex() const {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!flow) return 0;
  int32_t rank = 0;
  for (const CoinPlace* place : flow->CoinPlaces()) {
    if (place == this) return rank;
    if (place->order == order && place->type == type) ++rank;
  }
  return 0;
}

GameProgressData* CoinPlace::StageProgress() {
  // A place paid before its start routine ran (tests pay at once) takes the progress then.
  if (!stageProgress) stageProgress = Readiness::SceneStageProgress();
  return stageProgress;
}

CoinPlacePaidData* CoinPlace::PaidRecord() {
  GameProgressData* progress = StageProgress();
  return progress ? &progress->GetCoinPlacePaidData() : nullptr;
}

void CoinPlace::SavePaid() {
  // Stores the running total, not the single payment: 40 followed by 25 leaves 65.
  if (CoinPlacePaidData* record = PaidRecord()) record->UpdateData(order, type, PaidIndex(), nowMoney);
}

void CoinPlace::ForgetPaid() {
  if (CoinPlacePaidData* record = PaidRecord()) record->RemoveData(order, type, PaidIndex());
}

void CoinPlace::RestorePaid() {
  CoinPlacePaidData* record = PaidRecord();
  const CoinPlacePaid* saved = record ? record->GetData(order, type, PaidIndex()) : nullptr;
  // A place may have been paid in full before its start routine got here; its state must not be
  // overwritten.
  if (!saved || isBought) return;
  if (saved->NowMoney() < 0) {
    Engine::Log::Error("Saved payment {0} of coin place {1} (order {2}) is negative; the place starts unpaid",
                       saved->NowMoney(), ToString(type), order);
    // Removing the bad entry keeps the same error from returning at the next restore.
    ForgetPaid();
    return;
  }
  nowMoney = saved->NowMoney();
  // needMoney stays 0: as on every showing, the first pad action pays nothing and learns the rest.
  ShowRemaining(Remaining(needMoneyCount, nowMoney));
  OnFiil();
}

}  // namespace Tavrin
