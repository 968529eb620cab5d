/*
 * Moves the player from the joystick in fixed steps and keeps the carried stack, the cart, the
 * capacity display and the animation in agreement. Awake sets default stats; Start launches a
 * routine that waits for the managers, restores saved levels and position, then hooks up the
 * tutorial arrow. Adding or removing an item and raising the capacity all run CalcPercent, which
 * redraws count and badge from the stack and the stat. The hand and cart lookups read the same
 * stack, so they answer for the next item and must be asked before AddOnHand.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/PlayData.h"
#include "game/floor/Cart.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/CameraMover.h"
#include "game/player/JoyStick.h"
#include "game/player/MiniChocoBundle.h"
#include "game/player/OnHandObject.h"
#include "game/player/PopupGate.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/Readiness.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialManager.h"

namespace Tavrin {

namespace {

using Data::PlayData;

// Both the size the cart grows to and the size its shrink starts from, so the two tweens in
// CartOnOff must share it.
constexpr float CartShownScale = 1.6f;
constexpr float PopDuration = 0.3f;
constexpr float BadgeGrowDuration = 0.15f;

bool IsBundleKind(ChocoType kind) { return Const::MiniChocoes::IsMiniChoco(kind); }

/// A player standing against a wall may stand a little past its floor's edge. [m]
constexpr float WalkableMargin = 0.5f;

}  // namespace

// Sets up everything that needs no loaded data. The stat holds default values here, so the first
// CalcPercent shows the default capacity until saved levels or an upgrade replace it.
void PlayerController::Awake() {
  MiniChocoBundle::CheckConfigured();
  ReadCameraAngle();
  stat = PlayerStat();
  if (!rigid) rigid = GetComponent<Engine::Rigidbody>();
  // Remembers the body's constraints as authored; FixedUpdate puts these back when it finds the
  // body fully frozen.
  if (const Engine::Rigidbody* body = rigid.Get()) defaultFreeze = body->Constraints();
  CalcPercent();
  if (Engine::Canvas* canvas = percentCanvas.Get()) canvas->GetGameObject().SetActive(false);
  textOriginScale = Engine::Vector3::One();
}

// Without a main camera the flag stays false and the angle stays 0, which lets Start try once
// more.
void PlayerController::ReadCameraAngle() {
  if (const Engine::Camera* camera = Engine::Camera::Main()) {
    cameraAngleX = camera->GetTransform().EulerAngles().x;
    cameraAngleRead = true;
  }
}

void PlayerController::Start() {
  // A player built before the stage camera reads its angle when it first runs instead.
  if (!cameraAngleRead) ReadCameraAngle();
  StartRoutine(StartUp());
}

// Runs as a coroutine: each wait hands control back to the engine, so FixedUpdate may already run
// before the saved state is applied.
Engine::Routine PlayerController::StartUp() {
  moveY = PlayData::PlayerData::IsMoveXYPosition();
  co_await Engine::WaitUntil(Readiness::IsGlobalDataLoaded);
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  co_await Engine::WaitUntil(Readiness::IsFlowReady);
  co_await Engine::NextFrame();

  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  GameProgressData* progress = Readiness::SceneStageProgress();
  // A stage that was not restored skips this block and keeps the default stats and the start
  // point.
  if (flow && progress && flow->IsRestoredFromSave()) {
    ApplySavedLevels(flow->PlayerMoveSpeedLevel(), flow->PlayerStackLevel());
    RestorePosition(progress->GetPlayerInfoData().GetPlayerPos(), progress->RecordKey(Const::SaveDataKey::PlayerInfo));
  }
  // Set whether a position was applied, refused or never saved, so whoever checks the flag is not
  // held up on a fresh stage.
  isPositionRestored = true;
  if (Tavrin::Cart* playerCart = cart.Get()) playerCart->Init();

  // The tutorial decides at its own start whether it runs; wait for that decision.
  co_await Engine::WaitUntil([] {
    const TutorialManager* tutorial = ManagerTable::TutorialManager();
    return !tutorial || tutorial->IsEndInit();
  });
  TutorialManager* tutorial = ManagerTable::TutorialManager();
  // With no tutorial manager the wait above ends at once and this is false, which hides the arrow.
  const bool tutorialRuns = tutorial && !tutorial->IsEndTuto();
  if (TutorialArrow* guide = arrow.Get()) guide->GetGameObject().SetActive(tutorialRuns);
  if (tutorialRuns) {
    // The callback holds a Ref and looks the player up on each call, so it does nothing once the
    // player is gone.
    tutorial->SetWaitCallBack([self = Engine::Ref<PlayerController>(this)] {
      if (PlayerController* live = self.Get()) live->TutoCallback();
    });
  }
}

void PlayerController::TutoCallback() {
  TutorialManager* tutorial = ManagerTable::TutorialManager();
  if (!tutorial) return;
  TutorialArrow* guide = arrow.Get();
  if (tutorial->IsEndTuto()) {
    if (guide) guide->GetGameObject().SetActive(false);
    tutorial->ClearCallback();
  } else if (guide) {
    guide->SetTarget(tutorial->GetCurPoint());
  }
}

// Changes the stat alone; the level-up methods also play an effect, which would be out of place
// while loading.
void PlayerController::ApplySavedLevels(int32_t moveSpeedLevel, int32_t stackLevel) {
  stat.StatUpSpeed(moveSpeedLevel);
  stat.StatUpStack(stackLevel);
}

// Compares x and z with each floor's half size plus the margin; size.y is the extent along z and
// height is ignored. A floor centred at x = 10 with size.x = 4 accepts x from 7.5 to 12.5.
bool PlayerController::IsOnWalkableFloor(Engine::Vector3 position) const {
  if (walkableFloors.empty()) return true;
  return std::any_of(walkableFloors.begin(), walkableFloors.end(), [&](const Engine::NavFloor& floor) {
    return std::abs(position.x - floor.center.x) <= floor.size.x * 0.5f + WalkableMargin &&
           std::abs(position.z - floor.center.z) <= floor.size.y * 0.5f + WalkableMargin;
  });
}

void PlayerController::RestorePosition(Engine::Vector3 position, std::string_view recordKey) {
  if (!IsOnWalkableFloor(position)) {
    Engine::Log::Error(
        "Saved {0} position ({1}, {2}) is off the stage's floor; the player starts at the stage's "
        "start point",
        recordKey, position.x, position.z);
    return;
  }
  GetTransform().SetPosition(position);
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  // The camera mover is placed at the same point in the same call, so it does not stay behind at
  // the start point.
  if (Tavrin::CameraMover* mover = flow ? flow->CameraMover() : nullptr) mover->GetTransform().SetPosition(position);
}

void PlayerController::FixedUpdate() {
  const float h = GetClock().FixedDeltaTime();
  // Worked out before the early returns below, so the carrying value reaches the animation even
  // while the player stands still.
  aniFloat = (IsCartShown() || !CartIsEmpty()) ? 1.0f : 0.0f;
  SetMoveTypeAnimation(aniFloat);

  Engine::Rigidbody* body = rigid.Get();
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const JoyStick* joyStick = flow ? flow->JoyStick() : nullptr;
  if (!joyStick || !joyStick->IsOn()) {
    SetMoveAnimation(false);
    // The body keeps its last velocity between steps, so letting go of the stick has to clear it.
    if (body) body->SetVelocity(Engine::Vector3::Zero());
    return;
  }
  if (IsBlockedByPopup()) {
    SetMoveAnimation(false);
    return;
  }
  // Normalizing drops how far the stick is pushed; that comes back through Axis() below, when the
  // play data asks for it.
  const Engine::Vector3 direction = joyStick->Directon().Normalized();
  if (direction.SqrMagnitude() < 1e-10f) {
    SetMoveAnimation(false);
    return;
  }
  // A fully frozen body could not move, so the first step with real input restores the constraints
  // saved in Awake.
  if (body && Engine::HasAll(body->Constraints(), Engine::RigidbodyConstraints::FreezeAll)) {
    body->SetConstraints(defaultFreeze);
  }

  // With moveY off, the stick's y becomes world z and height stays 0: a stick at (0, 1) gives (0,
  // 0, 1).
  const Engine::Vector3 input{direction.x, moveY ? direction.y : 0.0f, moveY ? direction.z : direction.y};
  const Engine::Vector3 heading =
      (Engine::Quaternion::AngleAxis(cameraAngleX, Engine::Vector3::Up()) * input).Normalized();
  SetMoveAnimation(true);
  const float strength = PlayData::PlayerData::IsUseAxis() ? joyStick->Axis() : 1.0f;
  // The step is a factor of the velocity itself: speed 200 at a step of 0.02 and full strength
  // gives 4. Tune the speed values together with the fixed step.
  if (body) body->SetVelocity(heading * strength * stat.Speed() * h);

  // The blend weight is step x speed, capped at 1. At a step of 0.02, speed 10 turns a fifth of
  // the way per step, and speed 50 or more takes the new heading at once.
  const Engine::Vector3 forward =
      Engine::Vector3::Lerp(Forward(), heading * strength, Engine::Mathf::Clamp01(h * stat.Speed()));
  // Turning exactly around can pass through a zero forward: keep the current facing then.
  if (forward.SqrMagnitude() < 1e-10f) return;
  const Engine::Quaternion facing = Engine::Quaternion::LookRotation(forward, GetTransform().Up());
  if (body) {
    body->SetRotation(facing);
  } else {
    GetTransform().SetRotation(facing);
  }
}

// Reads the body's rotation when there is one, because FixedUpdate writes the facing there and the
// next blend must start from that value.
Engine::Vector3 PlayerController::Forward() const {
  if (const Engine::Rigidbody* body = rigid.Get()) return body->Rotation() * Engine::Vector3::Forward();
  return GetTransform().Forward();
}

void PlayerController::SetMoveAnimation(bool moving) {
  moveAnimation = moving;
  if (AnimationPlayer* animation = aniPlayer.Get()) animation->PlayByParam(Const::AnimationKey::Move, moving);
}

void PlayerController::SetMoveTypeAnimation(float value) {
  if (AnimationPlayer* animation = aniPlayer.Get()) animation->PlayByParam(Const::AnimationKey::MoveType, value);
}

// The push comes before CalcPercent, which reads the count back from the stack. The stack is given
// the item's address, so the item has to outlive its stay there.
void PlayerController::AddOnHand(InteractionObjectBase& item) {
  onHandObjectList.Push(item.Key(), &item);
  if (item.Key() == ChocoType::Trash) onHandTrash = true;
  SetMoveTypeAnimation(1.0f);
  CalcPercent();
}

// The pop comes first, since the animation, the display and the cart all depend on what is left.
// CartOnOff(false) can be called after each removal because it refuses while anything is still
// carried.
InteractionObjectBase* PlayerController::RemoveOnHand(ChocoType key) {
  InteractionObjectBase* item = onHandObjectList.Pop(key);
  if (!item) return nullptr;
  if (GetOnHandCount() <= 0) SetMoveTypeAnimation(0.0f);
  CalcPercent();
  CartOnOff(false);
  // The mark goes only when the slot count reaches zero, so it stays while other items are held
  // even if the last trash item has left.
  if (GetOnHandCount() <= 0) onHandTrash = false;
  return item;
}

// Same steps as the keyed version, with the stack choosing the kind. Keep the two in step when
// changing either.
InteractionObjectBase* PlayerController::RemoveOnHand() {
  InteractionObjectBase* item = onHandObjectList.Pop();
  if (!item) return nullptr;
  if (GetOnHandCount() <= 0) SetMoveTypeAnimation(0.0f);
  CalcPercent();
  CartOnOff(false);
  if (GetOnHandCount() <= 0) onHandTrash = false;
  return item;
}

int32_t PlayerController::GetOnHandCount() const { return onHandObjectList.GetAllCount(); }

// With capacity 6 and 4 hand slots the player is full at 4 items in the hands, but only at 6 with
// the cart shown.
bool PlayerController::IsFull() const {
  const int32_t count = GetOnHandCount();
  if (count >= stat.Stack()) return true;
  // Carrying in the hands, the next item needs a hand slot: none left counts as full.
  return !IsCartShown() && static_cast<size_t>(count) >= onHandObjectTrans.size();
}

// Slots and bundle items are counted separately and both must be zero; the slot count alone does
// not decide it.
bool PlayerController::CartIsEmpty() const { return GetOnHandCount() <= 0 && onHandObjectList.BundleCount() <= 0; }

Engine::Transform* PlayerController::OnHand() const {
  const auto slot = static_cast<size_t>(GetOnHandCount());
  return slot < onHand.size() ? onHand[slot].Get() : nullptr;
}

// Slots count from 0, so the number in use is also the index of the next one. The remainder is the
// place inside a bundle: with a bundle size of 4 and 6 bundle items held, it is 2.
Engine::Transform* PlayerController::GetTargetTrans(ChocoType kind) const {
  const auto slot = static_cast<size_t>(GetOnHandCount());
  if (slot >= onHandObjectTrans.size()) return nullptr;
  const OnHandObject* hand = onHandObjectTrans[slot].Get();
  if (!hand) return nullptr;
  return hand->GetTargetTrans(IsBundleKind(kind), onHandObjectList.BundleCount() % MiniChocoBundle::Size());
}

Engine::Transform* PlayerController::GetCurCartTrans(ChocoType kind) const {
  const Tavrin::Cart* playerCart = cart.Get();
  if (!playerCart) return nullptr;
  return playerCart->GetObjectTransform(GetOnHandCount(), IsBundleKind(kind),
                                        onHandObjectList.BundleCount() % MiniChocoBundle::Size());
}

bool PlayerController::IsCartShown() const {
  const Tavrin::Cart* playerCart = cart.Get();
  return playerCart && playerCart->GetGameObject().ActiveSelf();
}

// Showing and hiding are each refused while items are carried, so a load never changes between
// hands and cart halfway.
void PlayerController::CartOnOff(bool isOn) {
  Tavrin::Cart* playerCart = cart.Get();
  if (!playerCart || IsCartShown() == isOn) return;
  Engine::Transform& cartTransform = playerCart->GetTransform();
  if (isOn) {
    if (GetOnHandCount() > 0) return;
    // Scaled to zero before activation, so the cart is not seen at its old size before the pop
    // starts.
    cartTransform.SetLocalScale(Engine::Vector3::Zero());
    playerCart->GetGameObject().SetActive(true);
    Engine::Tweens(*this).Scale(cartTransform, CartShownScale, PopDuration).SetEase(Engine::Ease::OutBack);
    return;
  }
  if (!CartIsEmpty()) return;
  // Starts the shrink from full size, even if the growing tween had not finished.
  cartTransform.SetLocalScale(Engine::Vector3::One() * CartShownScale);
  const Engine::Ref<Engine::GameObject> cartObject(playerCart->GetGameObject());
  // The object is switched off only when the tween ends; until then IsCartShown stays true.
  Engine::Tweens(*this).Scale(cartTransform, 0.0f, PopDuration).SetEase(Engine::Ease::OutBack).OnComplete([cartObject] {
    if (Engine::GameObject* object = cartObject.Get()) object->SetActive(false);
  });
}

// Redraws from current values, so call it after the stack or the stat has changed. While full,
// each call replays the badge's pop: 1 to 2 in 0.15 s, then back to 1 in 0.3 s.
void PlayerController::CalcPercent() {
  if (Engine::Text* text = percentText.Get()) {
    text->GetGameObject().SetActive(true);
    text->SetText(std::to_string(GetOnHandCount()) + "/" + std::to_string(stat.Stack()));
  }
  Engine::GameObject* badge = maxObject.Get();
  if (!badge) return;
  const bool full = IsFull();
  badge->SetActive(full);
  if (!full) return;
  Engine::Transform& badgeTransform = badge->GetTransform();
  // An earlier pop may have left the badge at another scale, so each one starts again from 1.
  badgeTransform.SetLocalScale(Engine::Vector3::One());
  const Engine::Ref<Engine::GameObject> badgeObject(badge);
  Engine::Tweens(*this).Scale(badgeTransform, 2.0f, BadgeGrowDuration).OnComplete([badgeObject] {
    if (Engine::GameObject* object = badgeObject.Get()) {
      Engine::Tweens(*object).Scale(object->GetTransform(), 1.0f, PopDuration).SetEase(Engine::Ease::OutBack);
    }
  });
}

void PlayerController::CanvasOn() {
  CalcPercent();
  if (Engine::Canvas* canvas = percentCanvas.Get()) canvas->GetGameObject().SetActive(true);
}

void PlayerController::CanvasOff() {
  CalcPercent();
  if (Engine::Canvas* canvas = percentCanvas.Get()) canvas->GetGameObject().SetActive(false);
}

// The level is absolute, not a step: the stat is computed from the default each time, so repeating
// a level does not add up.
void PlayerController::LevelUpMoveSpeed(int32_t level) {
  stat.StatUpSpeed(level);
  PlayLevelUpEffect();
}

// The stat goes first because the stack's limit and CalcPercent both read it. CalcPercent then
// hides the badge if the new capacity leaves room.
void PlayerController::LevelUpCapacity(int32_t level) {
  stat.StatUpStack(level);
  onHandObjectList.ChangeMaxCount(stat.Stack());
  // Every layout puts slot i at the same place: the new one takes over, also under a loaded cart.
  if (Tavrin::Cart* playerCart = cart.Get()) playerCart->Init(level);
  CalcPercent();
  PlayLevelUpEffect();
}

void PlayerController::PlayLevelUpEffect() {
  if (EffectManager* effects = ManagerTable::EffectManager()) {
    effects->PlayEffect(EffectType::PlayerLevelUp, GetTransform());
  }
}

}  // namespace Tavrin
