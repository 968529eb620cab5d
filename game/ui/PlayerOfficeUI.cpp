/*
 * Sets up an upgrade row once: it stores the callback and level, takes the maximum level and
 * prices for the row's type, then builds the pips and shows the state. Later calls return at once
 * and keep the first callback and level.
 */
#include "game/ui/PlayerOfficeUI.h"

#include "engine/core/Log.h"
#include "game/data/PlayData.h"

namespace Tavrin {

using Data::PlayData;

void PlayerOfficeUI::Init(int32_t startLevel, std::function<void()> callBack) {
  if (isInit) return;
  levelUpCallBack = std::move(callBack);
  level = startLevel;
  BindLevelUp();
  switch (type) {
    case UpgradeType::MoveSpeed:
      TakePrices(PlayData::AbilityData::PlayerSpeedMaxLevel(), PlayData::AbilityData::PlayerUpgradeSpeedPriceList(),
                 "playerUpgradeSpeedPriceList");
      break;
    case UpgradeType::Capacity:
      TakePrices(PlayData::AbilityData::PlayerStackMaxLevel(), PlayData::AbilityData::PlayerUpgradeStackPriceList(),
                 "playerUpgradeStackPriceList");
      break;
    case UpgradeType::Hire:
      Engine::Log::Error("Player office: a row cannot hire staff; it shows no levels");
      // A maximum of 0 with no prices lets the remaining setup run as for the other types.
      TakePrices(0, {}, "the player's hire prices");
      break;
  }
  BuildPips(PipWidth);
  ShowLevelState();
  MakeToasts(false);
  isInit = true;
}

}  // namespace Tavrin
