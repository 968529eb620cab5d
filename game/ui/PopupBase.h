#pragma once
// Base of every dialog of a stage scene. A popup lives, deactivated, under the scene's
// PopupController, which opens and closes it by its key.
// - Open stores the parameter of this opening; Close forgets it and the close action.
// - A popup with a close button registers that button's action as its close action
//   (AddOnClickListenerSafely with isCloseBtn); touching the background then runs the action
//   instead of hiding the popup at once, so the popup can animate itself closed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ui/PopupParams.h"

namespace Engine {
class Button;
}

namespace Tavrin {

class PopupBase : public Engine::Component {
 public:
  using Param = std::shared_ptr<const IPopupParamBase>;

  /// The key the popup is opened by (one of Const::Popup); set when the popup is built.
  std::string key;

  const std::string& Key() const { return key; }

  /// Stores param for this opening (it may be null).
  virtual void Open(Param param);
  /// Forgets the parameter and the close action.
  virtual void Close();
  /// Runs the close action if one is registered; true while that action is still closing the
  /// popup. Without one the popup is closed (Close) and the result is false.
  virtual bool ForceClose();

  /// Rebinds button: removes every listener, then adds the click sound and action; with
  /// isCloseBtn, action becomes the popup's close action. Call it on every opening.
  void AddOnClickListenerSafely(Engine::Button& button, std::function<void()> action, bool isCloseBtn = false);

  const IPopupParamBase* GetParam() const { return param.get(); }
  bool HasCloseCallBack() const { return static_cast<bool>(closeCallBack); }

 protected:
  Param param;
  std::function<void()> closeCallBack;
};

}  // namespace Tavrin
