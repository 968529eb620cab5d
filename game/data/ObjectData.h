#pragma once
// Definition of one item kind: its object template, look and price. One asset per kind under
// assets/Data/ObjectData/. Templates, meshes and pictures are named; the scene's registries
// resolve the names (and start-up checks every name is known).
#include <cstdint>
#include <string>

#include "game/data/Enumerations.h"

namespace Tavrin {

class ObjectData {
 public:
  std::string templateName;  ///< The item's object template (also its pool key).
  ChocoType type = ChocoType::Dulcett;
  int32_t price = 0;            ///< Money a customer pays per item (per box for kinds sold in boxes).
  int32_t moneyCount = 0;       ///< Money notes a customer drops per item (per box likewise).
  std::string meshName;         ///< The item's mesh, used to change an object's look to this kind.
  std::string uiImage;          ///< The item's icon (storage pointers, balloons).
  bool needBoxObject = false;   ///< A customer taking this kind carries it in a box.
  bool machineObject = false;   ///< A machine item: picked up differently by customers.
  std::string boxTemplateName;  ///< The box created when needBoxObject is set.

  const std::string& Template() const { return templateName; }
  ChocoType Type() const { return type; }
  int32_t Price() const { return price; }
  int32_t MoneyCount() const { return moneyCount; }
  const std::string& Mesh() const { return meshName; }
  const std::string& sprite() const { return uiImage; }
  bool NeedBoxObject() const { return needBoxObject; }
  bool MachineObject() const { return machineObject; }
  const std::string& BoxTemplate() const { return boxTemplateName; }
};

/// Definition of one agent kind: speed and carrying curve. One asset per kind under
/// assets/Data/AIData/.
class ScriptableAIData {
 public:
  Const::StaffType staffType = Const::StaffType::Customer;
  float aiDefualtSpeed = 0.0f;           ///< Navigation speed at level 0, metres a second.
  int32_t aiDefaultHandStack = 0;        ///< Items carried at level 0.
  float aiSpeedIncreaseScale = 0.0f;     ///< Speed added per level.
  int32_t aiHandStackIncreaseScale = 0;  ///< Items added per level.
  float cartScaleIncrease = 0.0f;

  Const::StaffType StaffType() const { return staffType; }
  float AIDefaultSpeed() const { return aiDefualtSpeed; }
  int32_t AiDefaultHandStack() const { return aiDefaultHandStack; }
  float AISpeedIncreaseScale() const { return aiSpeedIncreaseScale; }
  int32_t AIHandStackIncreaseScale() const { return aiHandStackIncreaseScale; }
  float CartScaleIncrease() const { return cartScaleIncrease; }

  /// Navigation speed at a speed level: aiDefualtSpeed + aiSpeedIncreaseScale x level.
  float SpeedAt(int32_t level) const { return aiDefualtSpeed + aiSpeedIncreaseScale * static_cast<float>(level); }
  /// Hand capacity at a capacity level, unclamped: aiDefaultHandStack + level x aiHandStackIncreaseScale.
  int64_t HandStackAt(int32_t level) const {
    return static_cast<int64_t>(aiDefaultHandStack) + static_cast<int64_t>(level) * aiHandStackIncreaseScale;
  }
};

}  // namespace Tavrin
