#pragma once
// The developer panel (key "Test"): the player's and the production staff's current values and
// shortcut buttons (hire a production staff member or a vendor, reset the upgrades, undo the
// last opened table). Only a developer build opens it (see TestPanelHotkey).
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/ui/PopupBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Tavrin {

class PlayerController;
class ScriptableAIData;

class PopupTest : public PopupBase {
 public:
  /// Where the panel's production hire stands. [m]
  static constexpr Engine::Vector3 HireStaffPosition{-11.29f, 0.0f, -17.22f};

  // Authored buttons.
  Engine::Ref<Engine::Button> hireStaff;
  Engine::Ref<Engine::Button> hireVendor;
  Engine::Ref<Engine::Button> aiLevelUp;
  Engine::Ref<Engine::Button> playerLevelUp;
  Engine::Ref<Engine::Button> playerStatResetButton;
  Engine::Ref<Engine::Button> aiStatResetButton;
  Engine::Ref<Engine::Button> undoTable;
  Engine::Ref<Engine::Button> closeBtn;
  // Authored labels.
  Engine::Ref<Engine::Text> playerLevel;  ///< Not written.
  Engine::Ref<Engine::Text> playerSpeed;
  Engine::Ref<Engine::Text> playerStack;
  Engine::Ref<Engine::Text> aiLevel;
  Engine::Ref<Engine::Text> aiSpeed;
  Engine::Ref<Engine::Text> aiStack;
  /// Found in the scene when unset.
  Engine::Ref<Tavrin::PlayerController> player;

  int32_t StaffLevel() const { return staffLevel; }
  const ScriptableAIData* StaffData() const { return staffData; }

  /// Looks up the production staff definition (once), refreshes the labels and binds the buttons.
  void Open(Param param) override;
  /// Writes the current values into the labels.
  void Refresh();

 private:
  /// Replaces every listener of button with action (no click sound).
  static void Bind(const Engine::Ref<Engine::Button>& button, std::function<void()> action);

  int32_t staffLevel = 0;                       ///< Last production move-speed level read; -1 when none.
  const ScriptableAIData* staffData = nullptr;  ///< The production staff definition; owned by the run's content.
};

}  // namespace Tavrin
