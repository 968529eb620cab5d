#pragma once
// A short message (key "Toast"): its panel pops in (0.3 s scale, out-back), stays showTime
// seconds and closes itself. A toast requested while one shows is dropped by the controller.
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/PopupBase.h"

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace Tavrin {

class PopupToast : public PopupBase {
 public:
  /// Seconds of the pop-in scale tween.
  static constexpr float PopInDuration = 0.3f;

  Engine::Ref<Engine::Text> contentsText;        ///< The message label.
  Engine::Ref<Engine::Transform> doScaleObject;  ///< The panel that pops in.

  /// param when it is a PopupToastaParam, else nullptr.
  const PopupToastaParam* ToastParam() const { return dynamic_cast<const PopupToastaParam*>(param.get()); }

  void Open(Param param) override;
  void Close() override;

 private:
  void OnPopInComplete();
  Engine::Routine CloseDelay();
  void CloseThroughController();

  Engine::RoutineHandle delay;                 ///< The running close-delay routine, if any.
  std::optional<Engine::WaitForSeconds> wait;  ///< showTime of the current opening.
};

}  // namespace Tavrin
