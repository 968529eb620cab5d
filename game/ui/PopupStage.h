#pragma once
// The stage popup (key "Stage"): one slot per stage, in stage order. Each opening recomputes
// every slot's state from the stage being played and the highest stage bought.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"
#include "game/ui/StageSlot.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Tavrin {

class PopupStage : public PopupBase {
 public:
  /// Seconds of the parts' scale tweens in and out.
  static constexpr float ScaleSeconds = 0.3f;

  // Authored.
  Engine::Ref<Engine::Button> closeBtn;
  std::deque<StageSlot> stageSlots;   ///< Position i is stage index i. (A deque: slots never move.)
  std::string hereToastString;        ///< Toast of the slot of the stage being played.
  std::string updateSoonToastString;  ///< Toast of a coming-soon slot.
  /// Parts that scale in and out; closing ends when one has scaled out, so keep at least one.
  std::vector<Engine::Ref<Engine::GameObject>> doScaleObjList;

  void Open(Param param) override;
  /// Scales the parts out; the popup closes when a part's tween ends (at once without parts).
  void OnCliCkCloseBtn();
};

}  // namespace Tavrin
