// Press feedback: the shrink while pressed, the spring back on release, on a drag of more than
// 1 % of the screen width, and to an authored normal scale.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/ui/ControlScaleOnClick.h"
#include "tests/support/TestWorld.h"

namespace Tavrin::Testing {
namespace {

constexpr Engine::Vector2 Centre{270.0f, 480.0f};  ///< The button's middle on the 540 x 960 screen.

class ControlScaleOnClickTest : public ::testing::Test {
 protected:
  // The size is set before a button is built, because the drag limit is taken from the screen's
  // width: 1 % of 540 is 5.4.
  ControlScaleOnClickTest() { world.App().GetScreen().SetSize(540, 960); }

  /// A 400 x 200 button in the middle of the screen with press feedback; authored idle scale.
  ControlScaleOnClick& Build(Engine::Vector3 idleScale = Engine::Vector3::Zero()) {
    Engine::Application& app = world.App();
    // The idle scale is assigned before EndConstruction, so the component has it when it starts. A
    // zero vector means that none was authored, and the control then returns to 1.
    app.BeginConstruction();
    Engine::RectTransform& canvas = Engine::RectTransform::Create(world.ActiveScene(), "Canvas");
    canvas.GetGameObject().AddComponent<Engine::Canvas>();
    Engine::RectTransform& button =
        Engine::RectTransform::Create(world.ActiveScene(), "Button", &canvas.GetTransform());
    button.SetSizeDelta({400.0f, 200.0f});
    button.GetGameObject().AddComponent<Engine::Image>();
    button.GetGameObject().AddComponent<Engine::Button>();
    auto& feedback = button.GetGameObject().AddComponent<ControlScaleOnClick>();
    feedback.idleScale = idleScale;
    target = &button.GetTransform();
    app.EndConstruction();
    world.Step();
    return feedback;
  }

  Engine::UiEventSystem& Events() { return world.ActiveScene().Service<Engine::UiEventSystem>(); }
  // Reads the button made by Build, which must have run first.
  float Scale() const { return target->LocalScale().x; }

  Engine::Testing::TestWorld world;
  Engine::Transform* target = nullptr;
};

struct DragCase {
  const char* name;
  Engine::Vector2 drag;  ///< Pixels from the press; the screen is 540 wide, so 5.4 cancels.
  bool staysPressed;
};

// The fixture already is a test class, so the parameter comes through the interface instead of a
// second test base.
class PressDragTest : public ControlScaleOnClickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PressDragTest, ADragOfMoreThanOnePercentOfTheWidthRestoresTheSizeBeforeTheLift) {
  const DragCase& c = GetParam();
  const ControlScaleOnClick& feedback = Build();
  EXPECT_FLOAT_EQ(feedback.DragCheckAmount(), 5.4f);

  Events().PointerDown(0, Centre);
  world.StepSeconds(0.2f);
  // Makes sure that the press took hold; otherwise a scale of 1 after the drag would prove
  // nothing.
  ASSERT_FLOAT_EQ(Scale(), 0.95f);
  Events().PointerMove(0, Centre + c.drag);
  world.StepSeconds(0.2f);

  // Read while the pointer is still down, so a return to 1 can come only from the drag.
  EXPECT_FLOAT_EQ(Scale(), c.staysPressed ? 0.95f : 1.0f) << c.name;
  EXPECT_EQ(feedback.IsPointerDown(), c.staysPressed) << c.name;
  Events().PointerUp(0, Centre + c.drag);
  world.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << c.name;
}

// The limit applies to the straight distance: 4 across and 4 down are each under 5.4, but together
// they make about 5.66 and cancel the press.
INSTANTIATE_TEST_SUITE_P(Drags, PressDragTest,
                         ::testing::Values(DragCase{"still", {0.0f, 0.0f}, true},
                                           DragCase{"a wobble under the limit", {5.0f, 0.0f}, true},
                                           DragCase{"sideways past the limit", {6.0f, 0.0f}, false},
                                           DragCase{"diagonally past the limit", {4.0f, -4.0f}, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ControlScaleOnClickTest, AnAuthoredNormalScaleIsWhatTheControlReturnsTo) {
  Build({1.2f, 1.2f, 1.0f});
  // Building does not apply the authored scale; the button keeps 1 until it has been pressed.
  ASSERT_FLOAT_EQ(Scale(), 1.0f);

  Events().PointerDown(0, Centre);
  world.StepSeconds(0.2f);
  // The shrink is relative to the authored scale, 1.2 * 0.95 = 1.14, and the release goes back to
  // 1.2 rather than to the 1 it started from.
  EXPECT_FLOAT_EQ(Scale(), 1.2f * 0.95f);
  Events().PointerUp(0, Centre);
  world.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Scale(), 1.2f);
}

}  // namespace
}  // namespace Tavrin::Testing
