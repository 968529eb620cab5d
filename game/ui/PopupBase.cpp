/*
 * Holds one opening's parameter and close action, and decides whether a forced close runs that
 * action or closes directly. A close action that is still registered after it has run means the
 * popup is still closing.
 */
#include "game/ui/PopupBase.h"

#include "engine/ui/Button.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/shell/GlobalManagerTable.h"

namespace Tavrin {

void PopupBase::Open(Param newParam) { param = std::move(newParam); }

void PopupBase::Close() {
  param.reset();
  closeCallBack = nullptr;
}

bool PopupBase::ForceClose() {
  if (closeCallBack) {
    const std::function<void()> action = closeCallBack;  // The action may clear or replace it.
    action();
    if (closeCallBack) return true;
  }
  Close();
  return static_cast<bool>(closeCallBack);
}

void PopupBase::AddOnClickListenerSafely(Engine::Button& button, std::function<void()> action, bool isCloseBtn) {
  Engine::UiEvent& onClick = button.OnClick();
  // Popups rebind on every opening, so without this the sound and action would pile up.
  onClick.RemoveAllListeners();
  onClick.AddListener([] {
    if (auto* sound = GlobalManagerTable::GlobalSoundManager())
      sound->PlaySFX(Const::Sound::Button3, 1.0f, 1.0f, false);
  });
  onClick.AddListener(action);
  // Moved only after the listener has taken its copy; the other order would bind an empty
  // function.
  if (isCloseBtn) closeCallBack = std::move(action);
}

}  // namespace Tavrin
