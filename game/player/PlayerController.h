#pragma once
// The player's character: a rigid body that walks where the joystick points, turns towards its
// heading, and carries items in its hands (a column of slots in front of it) or in the cart it
// pushes. Trigger pads put items in and take them out (AddOnHand / RemoveOnHand) and ask where the
// next item lands (GetTargetTrans / GetCurCartTrans).
// - Start waits for the global data, the scene data manager and the flow manager, then, on a
//   stage the flow restored from its records, takes the flow's levels (already checked) and the
//   saved position when it lies on the stage's walkable floor (else the start point stays, with
//   one error line); then shows the cart's layout. Until then no position is copied into the
//   records (IsPositionRestored).
// - Every physics step: velocity = heading x strength x speed x step, or stop when the joystick is
//   hidden; an open popup (other than the tutorial text) freezes the walk animation only.
// - The hands count as full when the capacity is reached, and also when the next hand slot has no
//   authored place (a layout shorter than the capacity).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "game/data/Enumerations.h"
#include "game/floor/Cart.h"
#include "game/player/CustomStack.h"
#include "game/player/OnHandObject.h"
#include "game/player/PlayerStat.h"
#include "game/tutorial/TutorialArrow.h"

namespace Engine {
class Canvas;
class Rigidbody;
class Text;
}  // namespace Engine

namespace Tavrin {

class AnimationPlayer;
class InteractionObjectBase;

class PlayerController : public Engine::Component {
 public:
  // Authored.
  Engine::Ref<Tavrin::Cart> cart;                            ///< Shown only while in use.
  std::vector<Engine::Ref<OnHandObject>> onHandObjectTrans;  ///< Hand slot i: where slot i's items sit.
  Engine::Ref<Engine::Canvas> percentCanvas;                 ///< Capacity display above the player.
  Engine::Ref<Engine::GameObject> maxObject;                 ///< The "full" badge.
  Engine::Ref<Engine::Text> percentText;                     ///< "carried/capacity" on the display.
  Engine::Ref<TutorialArrow> arrow;                          ///< Guide arrow at the player's feet.
  Engine::Ref<Engine::Rigidbody> rigid;
  Engine::Ref<AnimationPlayer> aniPlayer;
  Engine::Ref<Engine::Transform> onHandParent;         ///< Parent of improvised hand places.
  std::vector<Engine::Ref<Engine::Transform>> onHand;  ///< Hand place per slot index.
  /// Where a saved position may put the player (x and z within one of them); empty: anywhere.
  std::vector<Engine::NavFloor> walkableFloors;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  Tavrin::Cart* Cart() const { return cart.Get(); }
  Engine::Transform* OnHandParent() const { return onHandParent.Get(); }
  const PlayerStat& Stat() const { return stat; }
  /// The start has put the player where the stage's records say (or left it at the start point).
  bool IsPositionRestored() const { return isPositionRestored; }
  bool IsInOffice() const { return isInOffice; }
  void SetIsInOffice(bool isIn) { isInOffice = isIn; }
  bool OnHandTrash() const { return onHandTrash; }
  /// The hand stack (read by trash bins and tests).
  const CustomStack<InteractionObjectBase>& OnHandObjectList() const { return onHandObjectList; }
  /// Walking and carrying-walk flags last sent to the animation ("Move", "Move Type").
  bool IsMoveAnimation() const { return moveAnimation; }
  float AniFloat() const { return aniFloat; }

  /// Pushes the item under its kind; marks trash; carrying walk; updates the capacity display.
  /// The caller has re-parented the item and starts its flight.
  void AddOnHand(InteractionObjectBase& item);
  /// Pops the top item of that kind / of the first non-empty kind; nullptr when none (nothing
  /// else changes then). Puts the cart away and clears the trash mark once nothing is left.
  InteractionObjectBase* RemoveOnHand(ChocoType key);
  InteractionObjectBase* RemoveOnHand();

  /// Carrying slots in use.
  int32_t GetOnHandCount() const;
  /// Slots in use reached the capacity, or (carrying in the hands) the next hand slot has no place.
  bool IsFull() const;
  bool CartIsEmpty() const;
  bool HasData(ChocoType kind) const {
    (void)kind;
    return false;
  }
  /// onHand[slot count], or nullptr when the slot count is not below the list's length.
  Engine::Transform* OnHand() const;
  /// The hand place for the next item of kind; nullptr when the next slot has no place.
  Engine::Transform* GetTargetTrans(ChocoType kind) const;
  /// The cart place for the next item of kind; nullptr when the shown layout has none.
  Engine::Transform* GetCurCartTrans(ChocoType kind) const;
  /// Shows the cart (only while nothing is carried) or hides it (only once nothing is left),
  /// popping it in and out; nothing when it is already in that state.
  void CartOnOff(bool isOn);
  bool IsCartShown() const;

  /// Capacity display on / off (the storage room calls them).
  void CanvasOn();
  void CanvasOff();
  void LevelUpMoveSpeed(int32_t level);
  /// The capacity of level, with the cart's layout of that level shown at once.
  void LevelUpCapacity(int32_t level);
  /// Run after each completed tutorial point: points the arrow at the next point, or hides it
  /// and unregisters itself once the tutorial is over.
  void TutoCallback();

 private:
  Engine::Routine StartUp();
  /// Applies the restored levels.
  void ApplySavedLevels(int32_t moveSpeedLevel, int32_t stackLevel);
  /// Moves the player (and the camera) to the saved position when it is on the walkable floor.
  void RestorePosition(Engine::Vector3 position, std::string_view recordKey);
  bool IsOnWalkableFloor(Engine::Vector3 position) const;
  void CalcPercent();
  void ReadCameraAngle();
  void PlayLevelUpEffect();
  void SetMoveAnimation(bool moving);
  void SetMoveTypeAnimation(float value);
  Engine::Vector3 Forward() const;

  PlayerStat stat;
  CustomStack<InteractionObjectBase> onHandObjectList{1000};
  bool moveY = false;         ///< Joystick direction used unchanged (true) or its y driving world z.
  float cameraAngleX = 0.0f;  ///< The main camera's Euler x angle when created. [degrees, 0..360]
  bool cameraAngleRead = false;
  bool isPositionRestored = false;
  bool isInOffice = false;
  Engine::RigidbodyConstraints defaultFreeze = Engine::RigidbodyConstraints::None;
  Engine::Vector3 textOriginScale = Engine::Vector3::One();
  float aniFloat = 0.0f;  ///< 1 while carrying or pushing the cart, else 0.
  bool onHandTrash = false;
  bool moveAnimation = false;
};

}  // namespace Tavrin
