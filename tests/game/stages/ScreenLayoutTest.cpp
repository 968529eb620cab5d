// Stage 1 on the window shapes a player meets (phone-like portrait windows, a landscape window,
// a fullscreen desktop): the tutorial's first target and its hint are in the frame once the
// camera is back on the player, a toast never covers the hint, and the frame follows a window
// that changes shape while the game runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/flow/CoinPlace.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupParams.h"
#include "game/ui/PopupToast.h"
#include "game/ui/PopupTutorialText.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;
using Tavrin::Testing::RunningGame;

namespace {

struct WindowCase {
  int32_t width;
  int32_t height;
};

/// A screen-space or projected rectangle in pixels, origin bottom-left.
struct Box {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Add(float x, float y) {
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  bool Inside(const WindowCase& window) const {
    return left >= 0.0f && bottom >= 0.0f && right <= static_cast<float>(window.width) &&
           top <= static_cast<float>(window.height);
  }
  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "[" << box.left << ", " << box.bottom << " .. " << box.right << ", " << box.top << "]";
}

Box ScreenBox(const Engine::RectTransform& rect) {
  Box box;
  for (const Engine::Vector3& corner : rect.WorldCorners()) box.Add(corner.x, corner.y);
  return box;
}

const Engine::RectTransform& Panel(const Engine::Component& popup) {
  for (const Engine::RectTransform* rect : popup.GetGameObject().GetComponentsInChildren<Engine::RectTransform>(true)) {
    if (rect->GetGameObject().Name() == "Panel") return *rect;
  }
  ADD_FAILURE() << "no panel under " << popup.GetGameObject().Name();
  return *popup.GetGameObject().GetComponent<Engine::RectTransform>();
}

/// Where points on the floor around the first coin place land on the screen. [m]
Box FloorOnScreen(const CoinPlace& place, const std::vector<Engine::Vector3>& offsets) {
  const Engine::Camera& camera = *Engine::Camera::Main();
  Box box;
  for (const Engine::Vector3& offset : offsets) {
    const Engine::Vector3 pixel = camera.WorldToScreenPoint(place.GetTransform().Position() + offset);
    box.Add(pixel.x, pixel.y);
  }
  return box;
}
/// The square spot, 1.6 m a side.
Box SpotOnScreen(const CoinPlace& place) {
  return FloorOnScreen(place, {{-0.8f, 0.0f, -0.8f}, {-0.8f, 0.0f, 0.8f}, {0.8f, 0.0f, -0.8f}, {0.8f, 0.0f, 0.8f}});
}
/// The pad's ring inside it, 0.8 m in radius.
Box RingOnScreen(const CoinPlace& place) {
  std::vector<Engine::Vector3> circle;
  for (int32_t step = 0; step < 32; ++step) {
    const float angle = static_cast<float>(step) * 3.14159265f / 16.0f;
    circle.push_back({0.8f * std::cos(angle), 0.0f, 0.8f * std::sin(angle)});
  }
  return FloorOnScreen(place, circle);
}
/// Where its price label lands.
Box LabelOnScreen(const CoinPlace& place) {
  const Engine::Camera& camera = *Engine::Camera::Main();
  Box box;
  for (const Engine::RectTransform* rect : place.GetGameObject().GetComponentsInChildren<Engine::RectTransform>()) {
    for (const Engine::Vector3& corner : rect->WorldCorners()) {
      const Engine::Vector3 pixel = camera.WorldToScreenPoint(corner);
      box.Add(pixel.x, pixel.y);
    }
  }
  return box;
}

class ScreenLayoutTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  /// The game on a window of the case's size, at its first stage with the tutorial's first hint
  /// shown and the camera back on the player after its trip to the first target.
  void Start(WindowCase window) {
    game.world.App().GetScreen().SetSize(window.width, window.height);
    ASSERT_TRUE(game.ReachStage());
    game.world.StepSeconds(4.0f);
    ASSERT_TRUE(ManagerTable::PopupController()->IsOpenedPopup(Const::Popup::TutoText));
  }

  const CoinPlace& FirstTarget() { return game.Find<CoinPlace>("CoinPlaceCounter"); }

  Engine::Testing::AssetFolder folder;
  RunningGame game{folder.Outside()};
};

TEST_P(ScreenLayoutTest, TheFirstTargetAndItsHintAreInTheFrame) {
  const WindowCase window = GetParam();
  Start(window);
  const Box spot = SpotOnScreen(FirstTarget());
  const Box label = LabelOnScreen(FirstTarget());
  EXPECT_TRUE(spot.Inside(window)) << "the first coin place at " << spot;
  EXPECT_TRUE(label.Inside(window)) << "its price at " << label;
  EXPECT_FALSE(label.Overlaps(RingOnScreen(FirstTarget())))
      << "its price " << label << " lies on its ring " << RingOnScreen(FirstTarget());
  const Box hint = ScreenBox(Panel(*ManagerTable::PopupController()->GetPopupByKey(Const::Popup::TutoText)));
  EXPECT_TRUE(hint.Inside(window)) << "the hint at " << hint;
  EXPECT_FALSE(hint.Overlaps(spot) || hint.Overlaps(label)) << "the hint " << hint << " covers the target";
}

TEST_P(ScreenLayoutTest, AToastLandsBesideTheHintNotOnIt) {
  const WindowCase window = GetParam();
  Start(window);
  PopupController& popups = *ManagerTable::PopupController();
  popups.OpenPopup(Const::Popup::Toast, std::make_shared<const PopupToastaParam>("Not enough Money!", 1.0f));
  game.world.StepSeconds(0.5f);
  ASSERT_TRUE(popups.IsOpenedPopup(Const::Popup::Toast));
  const Box toast = ScreenBox(Panel(*popups.GetPopupByKey(Const::Popup::Toast)));
  const Box hint = ScreenBox(Panel(*popups.GetPopupByKey(Const::Popup::TutoText)));
  EXPECT_TRUE(toast.Inside(window)) << "the toast at " << toast;
  EXPECT_FALSE(toast.Overlaps(hint)) << "the toast " << toast << " covers the hint " << hint;
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
                         ::testing::Values(WindowCase{540, 960}, WindowCase{720, 1280}, WindowCase{1280, 720},
                                           WindowCase{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Turning the window from portrait to landscape and then to a narrower portrait while the stage
// runs: the frame keeps the first target in view at each shape, landscape shows more of the store
// rather than less, and the narrow window widens the view.
TEST(ScreenLayoutResizeTest, TheFrameFollowsAWindowThatChangesShape) {
  Engine::Testing::AssetFolder folder;
  RunningGame game{folder.Outside()};
  Engine::Screen& screen = game.world.App().GetScreen();
  screen.SetSize(540, 960);
  ASSERT_TRUE(game.ReachStage());
  game.world.StepSeconds(4.0f);
  const float portraitFieldOfView = Engine::Camera::Main()->FieldOfView();
  const CoinPlace& target = game.Find<CoinPlace>("CoinPlaceCounter");

  screen.SetSize(1280, 720);
  game.world.StepSeconds(0.1f);
  EXPECT_GE(Engine::Camera::Main()->FieldOfView(), portraitFieldOfView - 1e-3f) << "a landscape window zooms in";
  EXPECT_TRUE(SpotOnScreen(target).Inside({1280, 720})) << SpotOnScreen(target);

  screen.SetSize(360, 900);
  game.world.StepSeconds(0.1f);
  EXPECT_GT(Engine::Camera::Main()->FieldOfView(), portraitFieldOfView);
  EXPECT_TRUE(SpotOnScreen(target).Inside({360, 900})) << SpotOnScreen(target);
}

}  // namespace
