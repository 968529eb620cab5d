#pragma once
// One stage of the stage popup. By the stage being played (c) and the highest stage bought (o)
// the slot shows its here button (its index is c), its buy button and price (o is below it) or
// its enter button (o has reached it). A coming-soon slot shows only its coming-soon button: it
// announces a stage that cannot be bought or entered yet.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/PopupParams.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Tavrin {

class StageSlot {
 public:
  /// Seconds of the buy and enter buttons' scale tweens.
  static constexpr float ScaleSeconds = 0.3f;
  /// Seconds each of the slot's toasts shows.
  static constexpr float ToastSeconds = 1.0f;

  StageSlot() = default;
  StageSlot(const StageSlot&) = delete;  // The buttons' listeners point at this slot.
  StageSlot& operator=(const StageSlot&) = delete;

  // Authored.
  Engine::Ref<Engine::Button> hereButton;        ///< Marks the stage being played.
  Engine::Ref<Engine::Button> openButton;        ///< Buys a stage not yet bought.
  Engine::Ref<Engine::Text> openPriceText;       ///< The price shown with the buy button.
  Engine::Ref<Engine::Button> buttonEnter;       ///< Enters a bought stage.
  Engine::Ref<Engine::Button> updateSoonButton;  ///< Marks a stage announced as coming soon.
  int32_t openPrice = 0;                         ///< The stage's price. [>= 0]
  bool isComingSoon = false;

  int32_t Index() const { return index; }

  /// Takes the stage index, makes the toasts it lacks, shows the controls of its state and binds
  /// them. Run on every opening of the stage popup.
  void Init(int32_t stageIndex, std::string_view hereToastString, std::string_view updateSoonToastString);
  /// Removes every listener of button, then adds the click sound and action.
  void AddOnClickListenerSafely(Engine::Button& button, std::function<void()> action);

  const PopupToastaParam* HereToast() const { return hereToast.get(); }
  const PopupToastaParam* UpdateSoonToast() const { return updateSoonToast.get(); }
  const PopupToastaParam* NoMoneyToast() const { return noMoneyToast.get(); }

 private:
  /// The buy button's action: pays the price and swaps the buy button for the enter button.
  void BuyStage();
  void EnterStage() const;

  int32_t index = 0;
  std::shared_ptr<const PopupToastaParam> hereToast;
  std::shared_ptr<const PopupToastaParam> updateSoonToast;
  std::shared_ptr<const PopupToastaParam> noMoneyToast;
};

}  // namespace Tavrin
