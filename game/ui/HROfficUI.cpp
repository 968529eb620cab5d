/*
 * Turns a level and a price list into an upgrade row, then carries out purchases on it. Init picks
 * the list by row type, builds the pips and settles which state the button is in. A click then
 * runs LevelUp, which checks the cover, the price and the money before it raises the level, takes
 * the money, updates the look and calls the purchase action. At the last level, or where the list
 * has no price, ShowTopLevel swaps the button's action for MaxLevel.
 */
#include "game/ui/HROfficUI.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PlayData.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupHelpers.h"
#include "game/ui/StaffRosterAccess.h"

namespace Tavrin {

using Data::PlayData;

void HROfficUI::Init(int32_t startLevel, std::function<void()> callBack) {
  if (isInit) return;
  levelUpCallBack = std::move(callBack);
  level = startLevel;
  // Bound before ShowLevelState, which may replace this listener with the one for the top level.
  BindLevelUp();
  switch (type) {
    case UpgradeType::MoveSpeed:
      TakePrices(PlayData::AbilityData::AiUpgradeMoveSpeedMaxLevel(),
                 PlayData::AbilityData::AiUpgradeMoveSpeedPriceList(), "aiUpgradeMoveSpeedPriceList");
      break;
    case UpgradeType::Capacity:
      TakePrices(PlayData::AbilityData::AiUpgradeStackMaxLevel(), PlayData::AbilityData::AiUpgradeStackPriceList(),
                 "aiUpgradeStackPriceList");
      break;
    case UpgradeType::Hire:
      TakePrices(PlayData::AbilityData::HireStaffMaxCount(), PlayData::AbilityData::HireStaffPriceList(),
                 "hireStaffPriceList");
      break;
  }
  if (type == UpgradeType::MoveSpeed || type == UpgradeType::Capacity) {
    // Settled before ShowLevelState, which doesn't bring up the buy area while the cover is shown.
    const bool covered = ProductionStaffCount() <= 0;
    SetShown(blindobject, covered);
    SetShown(levelUpObject, !covered);
  }
  // The pips must exist before ShowLevelState, since the top-level state colours one of them.
  BuildPips(0.0f);
  ShowLevelState();
  MakeToasts(true);
  isInit = true;
}

void HROfficUI::BindLevelUp() {
  if (Engine::Button* buy = button.Get()) AddOnClickListenerSafely(*buy, [this] { LevelUp(); });
}

void HROfficUI::TakePrices(int32_t rowMaxLevel, const std::vector<int32_t>& prices, std::string_view listName) {
  maxLevel = rowMaxLevel;
  priceList = prices;
  priceListName = listName;
  // An empty list gives 0 here; the row then finds no price to offer and goes to its top-level
  // state.
  defaultPrice = priceList.empty() ? 0 : priceList.front();
}

void HROfficUI::BuildPips(float pipWidth) {
  Engine::GameObject* parent = levelSlot.Get();
  if (!parent) return;
  const std::string& templateName = PlayData::UIData::LevelSlotTemplate();
  const Engine::Template* pipTemplate = parent->App().Templates().Find(templateName);
  if (!pipTemplate) {
    Engine::Log::Error("Upgrade row: there is no level pip template '{0}'", templateName);
    return;
  }
  for (int32_t i = 0; i < maxLevel; ++i) {
    Engine::GameObject& pip = parent->App().Instantiate(*pipTemplate, &parent->GetTransform());
    pip.GetTransform().SetLocalScale(Engine::Vector3::One());
    pip.GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    if (pipWidth > 0.0f) {
      if (auto* rect = pip.GetComponent<Engine::RectTransform>())
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, pipWidth);
    }
    Engine::Image* image = pip.GetComponent<Engine::Image>();
    // With level 2 of 5, pips 0 and 1 are on and pips 2 to 4 are off.
    if (image) image->SetColor(i < level ? PlayData::UIData::LevelOnColor() : PlayData::UIData::LevelOffColor());
    // Added even when the pip has no image, so that index i in the list stays the pip of level i +
    // 1.
    levelSlotList.emplace_back(image);
  }
}

void HROfficUI::ShowLevelState() {
  int32_t price = 0;
  // The level is compared first, so a row at its maximum doesn't log a missing price.
  if (level < maxLevel && TryGetPrice(level, price)) {
    SetShown(maxObject, false);
    if (!IsShown(blindobject)) SetShown(levelUpObject, true);
    SetText(std::to_string(price));
    return;
  }
  ShowTopLevel();
}

void HROfficUI::MakeToasts(bool withEmptyStaff) {
  noticeNoMoney = std::make_shared<const PopupToastaParam>("Not enough Money!", ToastSeconds);
  noticeMaxLevel = std::make_shared<const PopupToastaParam>("Already Max Level!", ToastSeconds);
  if (withEmptyStaff)
    noticeEmptyStaff = std::make_shared<const PopupToastaParam>("Hire the staff first!", ToastSeconds);
}

void HROfficUI::ShowTopLevel() {
  TurnPipOn(level - 1);
  if (Engine::Button* buy = button.Get()) AddOnClickListenerSafely(*buy, [this] { MaxLevel(); });
  SetShown(maxObject, true);
  SetShown(levelUpObject, false);
}

void HROfficUI::TurnPipOn(int32_t index) {
  // At level 0 ShowTopLevel passes -1, which ends here.
  if (index < 0 || static_cast<size_t>(index) >= levelSlotList.size()) return;
  if (Engine::Image* pip = levelSlotList[static_cast<size_t>(index)].Get())
    pip->SetColor(PlayData::UIData::LevelOnColor());
}

bool HROfficUI::TryGetPrice(int32_t of, int32_t& price) const {
  // With three prices, level 2 reads the third one at index 2, while level 3 has none and returns
  // false with price left untouched.
  if (of < 0 || static_cast<size_t>(of) >= priceList.size()) {
    Engine::Log::Error("Upgrade row: {0} has no price for level {1} (it holds {2}); the row shows its top level",
                       priceListName, of + 1, priceList.size());
    return false;
  }
  price = priceList[static_cast<size_t>(of)];
  return true;
}

void HROfficUI::LevelUp() {
  if (IsShown(blindobject)) {
    ShowToast(noticeEmptyStaff);
    return;
  }
  int32_t price = 0;
  if (!TryGetPrice(level, price)) {
    ShowTopLevel();
    return;
  }
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!flow) return;
  // Having exactly the price is enough.
  if (flow->Money() < price) {
    ShowToast(noticeNoMoney);
    return;
  }
  ++level;
  // Buying the last of 3 levels: level goes from 2 to 3, the button switches to MaxLevel, the
  // price read earlier at index 2 is taken, and pip 2 is on.
  if (level >= maxLevel) ShowTopLevel();
  flow->SubMoney(price);
  TurnPipOn(level - 1);
  if (level < maxLevel) {
    int32_t next = 0;
    if (TryGetPrice(level, next)) {
      SetText(std::to_string(next));
    } else {
      ShowTopLevel();
    }
  } else {
    SetText(std::to_string(price));
  }
  // Runs once level, money and label are up to date; a refused purchase has returned earlier and
  // doesn't get here.
  if (levelUpCallBack) levelUpCallBack();
  for (const Engine::Ref<Engine::ParticleSystem>& effect : upgrageEffect) {
    Engine::ParticleSystem* particles = effect.Get();
    if (!particles) continue;
    particles->GetTransform().SetAsLastSibling();
    particles->Replay();
  }
}

void HROfficUI::MaxLevel() { ShowToast(noticeMaxLevel); }

void HROfficUI::HideBlindObject() {
  SetShown(blindobject, false);
  SetShown(levelUpObject, true);
}

void HROfficUI::SetText(std::string_view contents) {
  if (Engine::Text* label = text.Get()) label->SetText(contents);
}

void HROfficUI::AddOnClickListenerSafely(Engine::Button& target, std::function<void()> action) {
  BindClickWithSound(target, std::move(action));
}

}  // namespace Tavrin
