#pragma once
// A stage for the office and main-panel tests: the run-wide managers (progress in a memory
// store, sound on the headless backend, recorded vibration), the stage managers, a player, the
// staff roster with a stand-in production agent, the main panel and every popup of the stage
// (offices, settings, stages and, in developer mode, the test panel), on a 540 x 960 screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/ui/UiEventSystem.h"
#include "game/data/ConfigDataObject.h"
#include "game/ui/PopupBuilders.h"
#include "game/ui/StagePopups.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Tavrin {
class GlobalDataManager;
class HapticManager;
class InGameDataManager;
class InGameFlowManager;
class InGameMainPanel;
class PlayerController;
class StaffManager;
namespace Manager {
class GlobalSoundManager;
}
}  // namespace Tavrin

namespace Tavrin::Testing {

class OfficeWorld : public ::testing::Test {
 protected:
  // Prices of the fixture's balance configuration (see the constructor).
 public:
  static constexpr int32_t PlayerSpeedPrice0 = 10;
  static constexpr int32_t HirePrice0 = 100;
  static constexpr int32_t StaffSpeedPrice0 = 40;

 protected:
  OfficeWorld();
  ~OfficeWorld() override;

  /// Builds the stage in one construction batch and, with waitForStart, steps until the flow
  /// manager and the staff roster have restored.
  void BuildStage(bool waitForStart = true);

  /// Presses and releases on the middle of target's rectangle; the frame that delivers it runs.
  void Tap(const Engine::Component& target);
  void Tap(const Engine::Ref<Engine::Button>& button);
  /// Opens the popup with key and lets its opening tweens end.
  void Open(std::string_view key);
  /// Money set to exactly amount.
  void SetMoney(int32_t amount);
  int32_t Money() const;
  /// The text of the toast on screen, "" when none shows.
  std::string ToastText() const;
  /// Closes the toast on screen, so the next one is not dropped.
  void DismissToast();
  bool IsOpen(std::string_view key) const;
  /// The centre of target's rectangle in screen pixels.
  static Engine::Vector2 ScreenCentre(const Engine::Component& target);

  Engine::UiEventSystem& Events() { return world.ActiveScene().Service<Engine::UiEventSystem>(); }

  Engine::Testing::LogCapture log;
  Engine::Testing::TestWorld world;
  Data::ConfigDataObject* config = nullptr;  ///< Edit before BuildStage.
  bool developerMode = false;                ///< Set before BuildStage.
  int32_t curStageIndex = 0;                 ///< The stage being played; set before BuildStage.
  int32_t stageUIOpenOrder = 0;              ///< The flow manager's; set before BuildStage.
  StagePopupLayout stageLayout;              ///< Four slots: here, 500, 1000, coming soon.
  Engine::MemoryPrefsStore* prefs = nullptr;
  Engine::RecordingHaptics* haptics = nullptr;
  GlobalDataManager* global = nullptr;
  Manager::GlobalSoundManager* sound = nullptr;
  HapticManager* haptic = nullptr;
  InGameDataManager* data = nullptr;
  InGameFlowManager* flow = nullptr;
  StaffManager* roster = nullptr;
  PlayerController* player = nullptr;
  InGameMainPanel* mainPanel = nullptr;
  PopupLayer layer;
  StagePopups popups;
  const Engine::Template* staffTemplate = nullptr;
};

}  // namespace Tavrin::Testing
