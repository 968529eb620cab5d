#pragma once
// One hot-chocolate machine of the station. The machine holding the cafe's turn token starts a
// run once the player has left the feeding pad and chocolates wait in the input storage: it
// loads up to one chocolate per liquid slot, then makes one cup per loaded chocolate into the cup
// storage, waiting while that storage is full. With two machines (machine level 1) the turn
// passes to the other machine once this one has loaded, and comes back when it has finished.
// - A cup is made only into a free place: when one place frees, both machines may wake in the
//   same frame, and the second waits on.
// - A run counts the chocolates it really loaded (the other machine may have taken the rest), and
//   the input's saved count keeps them until their cups are made.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/cafe/CafeMachineStorage.h"
#include "game/cafe/CafeTableFootHold.h"
#include "game/cafe/HotChocoStorage.h"
#include "game/cafe/MachineAnimation.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

class ObjectData;

class CafeMachine : public Engine::Component {
 public:
  // Authored.
  Engine::Ref<Engine::GameObject> textObject;  ///< Holder of the count label.
  Engine::Ref<Engine::Text> countText;         ///< "{cups still to make}/{L}".
  float delayTime = 1.0f;                      ///< Seconds from a run's start to the lid opening.
  Engine::Ref<AnimationPlayer> machineAnimator;
  MachineAnimation machineAnimationKey;
  Engine::Ref<AnimationPlayer> liquidAnimator;
  LiquidAnimation liquidAnimationKey;
  Engine::Ref<CafeMachineStorage> cafeMachineStorage;                   ///< Shared by both machines.
  Engine::Ref<HotChocoStorage> hotChocoStorage;                         ///< Shared by both machines.
  Engine::Ref<CafeTableFootHold> footHold;                              ///< The feeding pad.
  std::vector<Engine::Ref<Engine::Transform>> inLiquidChocoTransArray;  ///< Liquid slots; L = their count.
  Engine::Ref<Engine::Transform> cupTrans;  ///< Where cups are made; shown while a run makes cups.
  int32_t index = 0;                        ///< 0 or 1, compared with the turn token.

  bool IsProcessing() const { return isProcessing; }
  /// During a run: cups still to make - 1, also the liquid step in play.
  int32_t CurStepIndex() const { return curStepIndex; }
  InteractionObjectBase* CurHotChoco() const { return curHotChoco.Get(); }
  /// The chocolates loaded into the liquid for the current run (until its first cup is made).
  const std::vector<Engine::Ref<InteractionObjectBase>>& LoadedChocolates() const { return inLiquidChocoList; }

  /// The animation event of the opening clip that calls PlayMakeAni.
  static constexpr std::string_view MakeEventName = "PlayMakeAni";

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Ends the run: the label shows 0, the cup place hides, the animators reset and the turn
  /// comes back to this machine.
  void EndFillMachine();
  /// Bound to the opening animation's event: plays "make" and the liquid step of curStepIndex.
  void PlayMakeAni();

 private:
  Engine::Routine StartUp();
  Engine::Routine Loading();
  Engine::Routine Brewing();
  int32_t SlotCount() const { return static_cast<int32_t>(inLiquidChocoTransArray.size()); }
  void SetLabel(int32_t count);
  const std::string* StepAnimation() const;
  void ReturnLoadedChocolates();
  /// Makes the next cup into the cup storage; false (nothing made, logged) when it cannot.
  bool MakeCup();

  std::vector<Engine::Ref<InteractionObjectBase>> inLiquidChocoList;
  ObjectData* hotChocoCupData = nullptr;
  Engine::Ref<InteractionObjectBase> curHotChoco;
  int32_t curStepIndex = 0;
  bool isProcessing = false;
  bool isStarted = false;
  Engine::Ref<Engine::Animator>
      boundAnimator;  ///< Holds the PlayMakeAni listener.  ///< The start routine has found the cup definition.
};

}  // namespace Tavrin
