/*
 * Static getters that each forward to one field of the object returned by configDataObject(). No
 * value is cached here, so a call looks the configuration up again and sees the one in force at
 * that moment. The nested structs hold no state and serve only as names for the groups, and the
 * getters can be called in any order. Lists and the slot template come back as references into the
 * configuration object, whereas numbers, switches and colours are copies.
 */
#pragma once
// Read-only access to the balance configuration, in the groups the game reads it by. Every value
// is the configuration's field unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/ConfigDataObject.h"

namespace Tavrin::Data {

class PlayData {
 public:
  /// The configuration asset. The game checks it at start-up; should it still be missing, the
  /// defaults of ConfigDataObject answer (and one error line says so).
  static const ConfigDataObject& configDataObject();

  struct PlayerData {
    static bool IsMoveXYPosition() { return configDataObject().isMoveXYPosition; }
    static bool IsUseAxis() { return configDataObject().isUseAxis; }
    static int32_t OnHandMaxCount() { return configDataObject().onHandMaxCount; }
  };
  struct StateData {
    static float changeStateDelay() { return configDataObject().changeStateDelay; }
  };
  struct CameraData {
    static float CameraSpeed() { return configDataObject().cameraSpeed; }
    // The source field is called just duration; the group supplies the camera part of the name.
    static float CameraDuration() { return configDataObject().duration; }
  };
  struct ObjectsData {
    static float FootHoldTimerSeconds() { return configDataObject().footHoldTimerSeconds; }
    static float OnHandDuration() { return configDataObject().onHandDuration; }
    static float MaxHeight() { return configDataObject().maxHeihgt; }
  };
  struct MoenyData {
    // A separate field from footHoldTimerSeconds, so tuning one timer leaves the other alone.
    static float timerSeconds() { return configDataObject().timerSeconds; }
  };
  struct AbilityData {
    static int32_t playerDefaultMoney() { return configDataObject().playerDefaultMoney; }
    static float PlayerDefaultSpeed() { return configDataObject().playerDefaultSpeed; }
    static int32_t PlayerDefaultStack() { return configDataObject().playerDefaultStack; }
    // The reference stays valid only as long as the configuration object does; copy the list if it
    // must outlive a replaced asset.
    static const std::vector<int32_t>& PlayerUpgradeSpeedPriceList() {
      return configDataObject().playerUpgradeSpeedPriceList;
    }
    static const std::vector<int32_t>& PlayerUpgradeStackPriceList() {
      return configDataObject().playerUpgradeStackPriceList;
    }
    static const std::vector<float>& PlayerCartScaleList() { return configDataObject().playerCartScaleList; }
    // The maximum level and the price list are separate fields and no getter compares them, so
    // changing one in the asset does not adjust the other.
    static int32_t PlayerSpeedMaxLevel() { return configDataObject().playerSpeedMaxLevel; }
    static int32_t PlayerStackMaxLevel() { return configDataObject().playerStackMaxLevel; }
    static float PlayerSpeedIncreaseScale() { return configDataObject().playerSpeedIncreaseScale; }
    static int32_t PlayerStackIncreaseScale() { return configDataObject().playerStackIncreaseScale; }
    static int32_t AiUpgradeMoveSpeedMaxLevel() { return configDataObject().aiUpgradeMoveSpeedMaxLevel; }
    static int32_t AiUpgradeStackMaxLevel() { return configDataObject().aiUpgradeStackMaxLevel; }
    static int32_t HireStaffMaxCount() { return configDataObject().hireStaffMaxCount; }
    static const std::vector<int32_t>& AiUpgradeMoveSpeedPriceList() {
      return configDataObject().aiUpgradeMoveSpeedPriceList;
    }
    static const std::vector<int32_t>& AiUpgradeStackPriceList() { return configDataObject().aiUpgradeStackPriceList; }
    static const std::vector<int32_t>& HireStaffPriceList() { return configDataObject().hireStaffPriceList; }
  };
  struct UIData {
    // Returned by value, unlike the template name below, so a caller may keep the colour for as
    // long as it likes.
    static Engine::Color LevelOnColor() { return configDataObject().levelSlotOnColor; }
    static Engine::Color LevelOffColor() { return configDataObject().levelSlotOffColor; }
    static const std::string& LevelSlotTemplate() { return configDataObject().levelSlotTemplate; }
  };
  struct MiniChocoData {
    static int32_t BundleCount() { return configDataObject().bundleCount; }
  };
};

}  // namespace Tavrin::Data
