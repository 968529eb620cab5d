#pragma once
// The balance configuration: every global tuning value of the game, authored in
// assets/Data/ConfigDataObject.json and read through the groups of PlayData.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/data/SingletonDataObject.h"

namespace Tavrin::Data {

class ConfigDataObject : public BrassWren::Data::SingletonDataObject<ConfigDataObject> {
 public:
  bool isMoveXYPosition = false;
  bool isUseAxis = true;
  int32_t onHandMaxCount = 0;
  int32_t playerDefaultMoney = 0;
  float changeStateDelay = 0.3f;  ///< Seconds.
  float cameraSpeed = 0.0f;
  float duration = 0.8f;  ///< Seconds of a camera trip.
  Engine::Color levelSlotOnColor;
  Engine::Color levelSlotOffColor;
  std::string levelSlotTemplate;  ///< Name of the UI template of one level pip.
  float footHoldTimerSeconds = 0.0f;
  float onHandDuration = 0.25f;  ///< Seconds per item an agent picks up.
  float maxHeihgt = 1.0f;        ///< Metres: arc height of flying items.
  float timerSeconds = 0.0f;
  float playerDefaultSpeed = 0.0f;
  int32_t playerDefaultStack = 0;
  std::vector<int32_t> playerUpgradeSpeedPriceList;
  std::vector<int32_t> playerUpgradeStackPriceList;
  std::vector<float> playerCartScaleList;
  int32_t playerSpeedMaxLevel = 0;
  int32_t playerStackMaxLevel = 0;
  float playerSpeedIncreaseScale = 0.0f;
  int32_t playerStackIncreaseScale = 0;
  int32_t aiUpgradeMoveSpeedMaxLevel = 0;
  int32_t aiUpgradeStackMaxLevel = 0;
  int32_t hireStaffMaxCount = 0;
  std::vector<int32_t> aiUpgradeMoveSpeedPriceList;
  std::vector<int32_t> aiUpgradeStackPriceList;
  std::vector<int32_t> hireStaffPriceList;
  int32_t bundleCount = 1;

  /// Asset path of the configuration ("Data/ConfigDataObject").
  static constexpr const char* AssetPath() { return "Data/ConfigDataObject"; }
};

}  // namespace Tavrin::Data
