/*
 * Scales the stage popup's parts in, sets up its slots again at each opening, and scales the parts
 * out to close.
 */
#include "game/ui/PopupStage.h"

#include "engine/ui/Button.h"
#include "game/ui/PopupHelpers.h"

namespace Tavrin {

void PopupStage::Open(Param openParam) {
  PopupBase::Open(std::move(openParam));
  ScaleInAll(doScaleObjList, ScaleSeconds);
  if (Engine::Button* close = closeBtn.Get())
    AddOnClickListenerSafely(
        *close, [this] { OnCliCkCloseBtn(); }, true);
  int32_t index = 0;
  // Slots are numbered from 0, so the third one gets index 2.
  for (StageSlot& slot : stageSlots) slot.Init(index++, hereToastString, updateSoonToastString);
}

void PopupStage::OnCliCkCloseBtn() { ScaleOutAndClose(*this, doScaleObjList, ScaleSeconds); }

}  // namespace Tavrin
