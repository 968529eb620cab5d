#pragma once
// Small actions the popups and their records share: rebinding a button with the click sound,
// opening a toast, and the pop-in / pop-out scale tweens of panels.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

#include "engine/tween/TweenBuilder.h"
#include "game/ui/PopupParams.h"

namespace Engine {
class Button;
class GameObject;
class Transform;
}  // namespace Engine

namespace Tavrin {

class PopupBase;

/// Removes every listener of button, then adds the click sound "Button3" (volume 1, pitch 1,
/// not looping) and action.
void BindClickWithSound(Engine::Button& button, std::function<void()> action);

/// Opens the toast popup with toast; nothing when there is no toast, no popup controller, or a
/// toast is already showing (the controller drops it).
void ShowToast(const std::shared_ptr<const PopupToastaParam>& toast);

/// Kills target's tweens, sets its scale to zero and scales it to one over seconds (out-back).
Engine::TweenBuilder ScaleIn(Engine::Transform& target, float seconds);
/// Kills target's tweens, sets its scale to one and scales it to zero over seconds (out-back).
Engine::TweenBuilder ScaleOut(Engine::Transform& target, float seconds);

/// ScaleIn on every live object of the list.
void ScaleInAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, float seconds);

/// Scales every live object of the list out and closes popup when a tween ends; with nothing to
/// scale the popup closes at once (it would otherwise stay open for good).
void ScaleOutAndClose(PopupBase& popup, const std::vector<Engine::Ref<Engine::GameObject>>& objects, float seconds);

/// Closes popup through the scene's popup controller by its key; nothing once it is gone.
void ClosePopupByKey(const Engine::Ref<PopupBase>& popup);

/// Shows or hides object; nothing when it is unset or gone.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);
/// object is set, alive and active itself.
bool IsShown(const Engine::Ref<Engine::GameObject>& object);

}  // namespace Tavrin
