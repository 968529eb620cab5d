#pragma once
// One upgrade row of an office popup: a row of level pips, a price label and a buy button.
// The staff office uses it as is; the player office uses PlayerOfficeUI.
// - The row is built once per scene (Init); later openings keep what purchases left. Levels are
//   not stored here: the purchase action (the flow manager or the staff roster) keeps and saves
//   them, so a new scene rebuilds the row from those values.
// - A level outside the price list (a list shorter than the row's maximum level) shows the row
//   at its top level and logs an error naming the list; nothing reads past the list.
// - The buy button keeps taking taps in every state (covered, buyable, top level): each state
//   answers with its own action or toast.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/Enumerations.h"
#include "game/ui/PopupParams.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace Engine

namespace Tavrin {

class HROfficUI {
 public:
  /// Seconds each of the row's toasts shows.
  static constexpr float ToastSeconds = 1.0f;

  HROfficUI() = default;
  virtual ~HROfficUI() = default;
  HROfficUI(const HROfficUI&) = delete;  // The button's listeners point at this row.
  HROfficUI& operator=(const HROfficUI&) = delete;

  // Authored.
  UpgradeType type = UpgradeType::MoveSpeed;
  Engine::Ref<Engine::Button> button;             ///< The buy button.
  Engine::Ref<Engine::Text> text;                 ///< The price label.
  Engine::Ref<Engine::GameObject> levelSlot;      ///< Parent of the level pips.
  Engine::Ref<Engine::GameObject> maxObject;      ///< Shown at the top level.
  Engine::Ref<Engine::GameObject> levelUpObject;  ///< The buy area, shown while buying is possible.
  Engine::Ref<Engine::GameObject> blindobject;    ///< Cover of staff upgrade rows while no staff is hired.
  std::vector<Engine::Ref<Engine::ParticleSystem>> upgrageEffect;  ///< Played on every purchase.
  int32_t priceIncreaseScale = 0;                                  ///< Not used by the row.

  /// Builds the row for level (pips, price, state, toasts); levelUpCallBack is what a purchase
  /// does. Nothing when the row is already built.
  virtual void Init(int32_t level, std::function<void()> levelUpCallBack);
  /// The buy button's action: the cover's toast, the money toast, or a purchase.
  virtual void LevelUp();
  /// The buy button's action at the top level: the toast "Already Max Level!".
  virtual void MaxLevel();
  /// Hides the cover and shows the buy area.
  void HideBlindObject();
  void SetText(std::string_view contents);
  /// Removes every listener of button, then adds the click sound and action.
  void AddOnClickListenerSafely(Engine::Button& target, std::function<void()> action);

  bool IsInit() const { return isInit; }
  int32_t Level() const { return level; }
  /// Number of levels that can be bought.
  int32_t GetMaxLevel() const { return maxLevel; }
  int32_t DefaultPrice() const { return defaultPrice; }
  const std::vector<int32_t>& PriceList() const { return priceList; }
  const std::vector<Engine::Ref<Engine::Image>>& LevelSlotList() const { return levelSlotList; }
  const PopupToastaParam* NoticeNoMoney() const { return noticeNoMoney.get(); }
  const PopupToastaParam* NoticeMaxLevel() const { return noticeMaxLevel.get(); }
  const PopupToastaParam* NoticeEmptyStaff() const { return noticeEmptyStaff.get(); }

 protected:
  /// Steps of Init that both kinds of row share.
  void BindLevelUp();
  /// Takes the maximum level and the price list; listName names the list in error lines.
  void TakePrices(int32_t rowMaxLevel, const std::vector<int32_t>& prices, std::string_view listName);
  /// One pip per level from the pip template, coloured by level; width 0 keeps the template's.
  void BuildPips(float pipWidth);
  /// The buy area with the price of the next level, or the top-level state.
  void ShowLevelState();
  void MakeToasts(bool withEmptyStaff);
  /// The top-level state: last bought pip on, the button answers with MaxLevel, max shown.
  void ShowTopLevel();
  /// Colours pip index LevelOnColor when it exists.
  void TurnPipOn(int32_t index);
  /// The price of the level after `of`, or false (and an error line naming the list).
  bool TryGetPrice(int32_t of, int32_t& price) const;

  std::vector<Engine::Ref<Engine::Image>> levelSlotList;
  bool isInit = false;
  int32_t maxLevel = 0;
  int32_t level = 0;
  int32_t defaultPrice = 0;
  std::function<void()> levelUpCallBack;
  std::shared_ptr<const PopupToastaParam> noticeNoMoney;
  std::shared_ptr<const PopupToastaParam> noticeMaxLevel;
  std::shared_ptr<const PopupToastaParam> noticeEmptyStaff;
  std::vector<int32_t> priceList;  ///< Price of level i + 1 at index i.
  std::string priceListName;       ///< The configuration field the prices come from.
};

}  // namespace Tavrin
