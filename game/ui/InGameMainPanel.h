#pragma once
// The stage's always-visible overlay: the money counter in short form with its pulse, the
// settings button and the next-stage button (hidden in the first stage until the unlock order
// reaches the flow manager's stageUIOpenOrder).
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tavrin {

class InGameMainPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> uiEffectObj;  ///< The part of the counter that pulses.
  Engine::Ref<Engine::Text> moneyCountText;
  Engine::Ref<Engine::Button> settingButton;
  Engine::Ref<Engine::Button> nextStageButton;
  Engine::Ref<Engine::Image> redDot;

  void Start() override;

  /// Shows the amount without a pulse (once, when the stage is built).
  void InitMoneyText(int32_t money);
  /// Shows the amount and pulses the counter.
  void ChangeMoneyText(int32_t money);
  /// Short form: 999, 1.0K, 15.3K, 2.5M, 2.1G (one decimal digit).
  static std::string CheckingMoneyString(int32_t money);
  /// Reveals the next-stage button when the unlock order has just reached it.
  void OpenNextStageUI();

 private:
  Engine::Routine StartUp();
  static constexpr std::array<const char*, 4> suffixes{"", "K", "M", "G"};
};

}  // namespace Tavrin
