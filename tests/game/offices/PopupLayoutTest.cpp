// Every popup of the stage stays on screen, panel, close button and buttons, on windows of any
// shape: portrait ones like a phone's, landscape ones like a desktop's.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Const.h"
#include "game/ui/PopupBase.h"
#include "game/ui/PopupController.h"
#include "tests/game/offices/OfficeWorld.h"

namespace Tavrin::Testing {
namespace {

struct ScreenCase {
  int32_t width;
  int32_t height;
};

class PopupLayoutTest : public OfficeWorld, public ::testing::WithParamInterface<ScreenCase> {};

/// Names of the buttons of popup (its close button included) that reach outside the screen.
std::vector<std::string> Outside(const PopupBase& popup, float width, float height) {
  std::vector<std::string> outside;
  for (const Engine::Button* button : popup.GetGameObject().GetComponentsInChildren<Engine::Button>()) {
    const auto* rect = button->GetGameObject().GetComponent<Engine::RectTransform>();
    for (const Engine::Vector3& corner : rect->WorldCorners()) {
      // Half a pixel of slack absorbs rounding: on a 540 wide screen a corner at 540.4 passes and
      // one at 540.6 does not.
      if (corner.x < -0.5f || corner.y < -0.5f || corner.x > width + 0.5f || corner.y > height + 0.5f) {
        outside.push_back(button->GetGameObject().Name());
        // One corner outside is enough, and stopping here lists the button once even if several
        // corners stick out.
        break;
      }
    }
  }
  return outside;
}

TEST_P(PopupLayoutTest, EveryPopupFitsOnTheScreen) {
  const ScreenCase& screen = GetParam();
  // Replaces the 540 x 960 set by the constructor, and has to come before BuildStage so that the
  // popups are built for this window.
  world.App().GetScreen().SetSize(screen.width, screen.height);
  // The Test popup exists only in developer mode; without it the last key in the loop could not be
  // opened.
  developerMode = true;
  BuildStage();
  for (const std::string_view key : {Const::Popup::UpgradePlayer, Const::Popup::UpgradeStaff, Const::Popup::Setting,
                                     Const::Popup::Stage, Const::Popup::Test}) {
    Open(key);
    const PopupBase* popup = layer.controller->GetPopupByKey(key);
    ASSERT_NE(popup, nullptr) << key;
    // Comparing with an empty list, rather than checking a flag, makes a failure print the names
    // of the buttons that stick out.
    EXPECT_EQ(Outside(*popup, static_cast<float>(screen.width), static_cast<float>(screen.height)),
              std::vector<std::string>{})
        << key << " on " << screen.width << " x " << screen.height;
    // Closed again so that the next popup is measured with no other one open.
    layer.controller->ClosePopup(key);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupLayoutTest,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{720, 1280}, ScreenCase{1080, 2340},
                                           ScreenCase{720, 1600}, ScreenCase{1200, 1600}, ScreenCase{360, 900},
                                           ScreenCase{1280, 720}, ScreenCase{1920, 1080}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, hence "540x960".
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Tavrin::Testing
