/*
 * Checks how RectTransform turns anchors, pivot, size delta and anchored position into a
 * rectangle, and how a Canvas scales it to the screen. The tests build elements under a canvas in
 * a fresh UiTestWorld and compare CanvasRect with numbers worked out by hand. Two tables of cases
 * drive the parameterised tests; the single tests cover nesting, one-axis resizing, changes
 * through the Transform and world-space canvases. Several read results straight after a setter,
 * without a Step, so layout must be current on demand.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The tolerance is a thousandth of a pixel, because the rectangles come from float products of
// scale, anchors and offsets that need not be exact.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

/// A 200 x 100 badge 20 reference pixels in from the top-right corner, and a panel stretched over
/// the canvas with a 20 reference pixel margin.
struct ScreenLayout {
  RectTransform* corner = nullptr;
  RectTransform* stretched = nullptr;
};

// Sizes are in reference pixels, so one layout serves every ScalingCase. On a 1080 x 1920 canvas
// the corner's pivot lands at (1060, 1900), which puts its bottom left at (860, 1800). The
// pointers own nothing and must not be used after ui is gone.
ScreenLayout BuildScreenLayout(UiTestWorld& ui, Canvas& canvas) {
  ScreenLayout layout;
  layout.corner = &RectTransform::Create(ui.world.ActiveScene(), "Corner", &canvas.GetTransform());
  layout.corner->SetAnchors({1, 1}, {1, 1});
  layout.corner->SetPivot({1, 1});
  layout.corner->SetSizeDelta({200, 100});
  layout.corner->SetAnchoredPosition({-20, -20});
  layout.stretched = &RectTransform::Create(ui.world.ActiveScene(), "Stretched", &canvas.GetTransform());
  layout.stretched->SetAnchors({0, 0}, {1, 1});
  layout.stretched->SetSizeDelta({-40, -40});
  layout.stretched->SetAnchoredPosition({0, 0});
  return layout;
}

struct ScalingCase {
  const char* name;
  int32_t width;
  int32_t height;
  float scale;
  UiRect corner;     ///< Pixels.
  UiRect stretched;  ///< Pixels.
};

class CanvasScalingTest : public ::testing::TestWithParam<ScalingCase> {};

// The scale is the screen height divided by 1920, whatever the width: 1080 / 1920 = 0.5625 for the
// wide screen. The canvas therefore stays 1920 reference pixels high, and just its width varies
// with the shape of the screen.
TEST_P(CanvasScalingTest, ReferenceLayoutScalesWithTheScreenHeight) {
  const ScalingCase& c = GetParam();
  UiTestWorld ui;
  ui.world.App().GetScreen().SetSize(c.width, c.height);
  Canvas& canvas = ui.AddCanvas("Canvas");
  const ScreenLayout layout = BuildScreenLayout(ui, canvas);
  ui.world.Step();

  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
  EXPECT_NEAR(canvas.GetComponent<RectTransform>()->Size().y, 1920.0f, 1e-3f);
  ExpectRect(layout.corner->CanvasRect(), c.corner);
  ExpectRect(layout.stretched->CanvasRect(), c.stretched);
}

// Lays out at 540 x 960 first, then resizes, which must give the same rectangles as starting at
// the new size. The anchored position is in reference pixels and so still reads -20.
TEST_P(CanvasScalingTest, AResizedScreenKeepsAnchoredPositionsAndMargins) {
  const ScalingCase& c = GetParam();
  UiTestWorld ui;
  Canvas& canvas = ui.AddCanvas("Canvas");
  const ScreenLayout layout = BuildScreenLayout(ui, canvas);
  ui.world.Step();
  ui.world.App().GetScreen().SetSize(c.width, c.height);
  ui.world.Step();

  ExpectRect(layout.corner->CanvasRect(), c.corner);
  ExpectRect(layout.stretched->CanvasRect(), c.stretched);
  EXPECT_NEAR(layout.corner->AnchoredPosition().x, -20.0f, 1e-3f);
  EXPECT_NEAR(layout.corner->AnchoredPosition().y, -20.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalingTest,
    ::testing::Values(ScalingCase{"Portrait540x960", 540, 960, 0.5f, {430, 900, 100, 50}, {10, 10, 520, 940}},
                      ScalingCase{"Wide1920x1080",
                                  1920,
                                  1080,
                                  0.5625f,
                                  {1796.25f, 1012.5f, 112.5f, 56.25f},
                                  {11.25f, 11.25f, 1897.5f, 1057.5f}},
                      ScalingCase{"Reference1080x1920", 1080, 1920, 1.0f, {860, 1800, 200, 100}, {20, 20, 1040, 1880}}),
    [](const ::testing::TestParamInfo<ScalingCase>& info) { return std::string(info.param.name); });

struct AnchorCase {
  const char* name;
  Vector2 anchorMin;
  Vector2 anchorMax;
  Vector2 pivot;
  Vector2 anchoredPosition;
  Vector2 sizeDelta;
  UiRect expected;  ///< Pixels on a 1080 x 1920 screen (one pixel per reference pixel).
};

class AnchorPivotTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorPivotTest, RectFollowsAnchorsPivotPositionAndSize) {
  const AnchorCase& c = GetParam();
  UiTestWorld ui;
  ui.world.App().GetScreen().SetSize(1080, 1920);
  Canvas& canvas = ui.AddCanvas("Canvas");
  RectTransform& element = RectTransform::Create(ui.world.ActiveScene(), "Element", &canvas.GetTransform());
  element.SetAnchors(c.anchorMin, c.anchorMax);
  element.SetPivot(c.pivot);
  element.SetSizeDelta(c.sizeDelta);
  element.SetAnchoredPosition(c.anchoredPosition);
  ui.world.Step();

  ExpectRect(element.CanvasRect(), c.expected);
  EXPECT_NEAR(element.AnchoredPosition().x, c.anchoredPosition.x, 1e-3f);
  EXPECT_NEAR(element.AnchoredPosition().y, c.anchoredPosition.y, 1e-3f);
}

// TopBarStretched mixes both kinds of axis: the anchors span 1080 across, so the width is 1080 -
// 100 = 980, but they coincide vertically, so the height is the plain 200. Its pivot is the top
// edge at 1920 - 30 = 1890, which puts the bottom at 1690.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AnchorPivotTest,
    ::testing::Values(
        AnchorCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        AnchorCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        AnchorCase{
            "CentreAnchorCornerPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {540, 960, 100, 50}},
        AnchorCase{"BottomRight", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {970, 10, 100, 50}},
        AnchorCase{"TopBarStretched", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-100, 200}, {50, 1690, 980, 200}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST(RectTransformTest, ChildrenFollowAResizedParent) {
  UiTestWorld ui;
  ui.world.App().GetScreen().SetSize(1080, 1920);
  Canvas& canvas = ui.AddCanvas("Canvas");
  RectTransform& panel = RectTransform::Create(ui.world.ActiveScene(), "Panel", &canvas.GetTransform());
  panel.SetSizeDelta({400, 200});
  RectTransform& fill = RectTransform::Create(ui.world.ActiveScene(), "Fill", &panel.GetTransform());
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetSizeDelta({-20, -20});
  RectTransform& closeButton = RectTransform::Create(ui.world.ActiveScene(), "Close", &panel.GetTransform());
  closeButton.SetAnchors({1, 1}, {1, 1});
  closeButton.SetPivot({1, 1});
  closeButton.SetSizeDelta({40, 40});
  closeButton.SetAnchoredPosition({0, 0});
  ui.world.Step();
  ExpectRect(fill.CanvasRect(), {350, 870, 380, 180});
  ExpectRect(closeButton.CanvasRect(), {700, 1020, 40, 40});

  // No Step follows, so the children must pick up the parent's new size when they are read. The
  // panel now spans (240, 760) to (840, 1160), and the button starts 40 before that far corner.
  panel.SetSizeDelta({600, 400});
  ExpectRect(fill.CanvasRect(), {250, 770, 580, 380});
  ExpectRect(closeButton.CanvasRect(), {800, 1120, 40, 40});
}

TEST(RectTransformTest, SizeWithCurrentAnchorsChangesOneAxis) {
  UiTestWorld ui;
  ui.world.App().GetScreen().SetSize(1080, 1920);
  Canvas& canvas = ui.AddCanvas("Canvas");
  RectTransform& pip = RectTransform::Create(ui.world.ActiveScene(), "Pip", &canvas.GetTransform());
  pip.SetSizeDelta({100, 80});
  pip.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_EQ(pip.Size(), Vector2(50, 80));

  RectTransform& bar = RectTransform::Create(ui.world.ActiveScene(), "Bar", &canvas.GetTransform());
  bar.SetAnchors({0, 0}, {1, 0});  // Stretched across the canvas width.
  bar.SetSizeDelta({0, 30});
  // The 50 is the final width, not a size delta. The anchors already span 1080, so the delta has
  // to become 50 - 1080 = -1030, while the height of 30 stays untouched.
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_NEAR(bar.Size().x, 50.0f, 1e-3f);
  EXPECT_NEAR(bar.Size().y, 30.0f, 1e-3f);
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 70);
  EXPECT_NEAR(bar.Size().x, 50.0f, 1e-3f);
  EXPECT_NEAR(bar.Size().y, 70.0f, 1e-3f);
}

TEST(RectTransformTest, MovingTheTransformInScreenPixelsMovesTheElement) {
  UiTestWorld ui;  // 540 x 960: half a pixel per reference pixel.
  Canvas& canvas = ui.AddCanvas("Canvas");
  RectTransform& joystick = RectTransform::Create(ui.world.ActiveScene(), "Joystick", &canvas.GetTransform());
  joystick.SetSizeDelta({200, 200});
  ui.world.Step();

  // The Transform works in screen pixels, the anchored position in reference pixels. Seen from the
  // canvas centre (270, 480) this point is 30 right and 280 down, which at scale 0.5 gives (60,
  // -560). The way back below turns (-100, 100) into (270 - 50, 480 + 50).
  joystick.GetTransform().SetPosition({300, 200, 0});
  ExpectRect(joystick.CanvasRect(), {250, 150, 100, 100});
  EXPECT_NEAR(joystick.AnchoredPosition().x, 60.0f, 1e-3f);
  EXPECT_NEAR(joystick.AnchoredPosition().y, -560.0f, 1e-3f);

  joystick.SetAnchoredPosition({-100, 100});
  const Vector3 world = joystick.GetTransform().Position();
  EXPECT_NEAR(world.x, 220.0f, 1e-3f);
  EXPECT_NEAR(world.y, 530.0f, 1e-3f);
}

TEST(RectTransformTest, ScaleFromTheTransformShrinksTheRectAboutThePivot) {
  UiTestWorld ui;
  ui.world.App().GetScreen().SetSize(1080, 1920);
  Canvas& canvas = ui.AddCanvas("Canvas");
  RectTransform& popup = RectTransform::Create(ui.world.ActiveScene(), "Popup", &canvas.GetTransform());
  popup.SetSizeDelta({400, 200});
  popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(popup.CanvasRect(), {440, 910, 200, 100});
  // Scale zero is a legal state: the rectangle collapses to the pivot point and its position stays
  // finite.
  popup.GetTransform().SetLocalScale(Vector3::Zero());
  ExpectRect(popup.CanvasRect(), {540, 960, 0, 0});
}

TEST(RectTransformTest, WorldSpaceCanvasUnitsAreReferencePixelsAroundTheCanvasPivot) {
  UiTestWorld ui;
  Canvas& label = ui.AddCanvas("Label");
  label.SetRenderMode(CanvasRenderMode::WorldSpace);
  RectTransform& labelRect = *label.GetComponent<RectTransform>();
  labelRect.SetSizeDelta({200, 100});
  label.GetTransform().SetLocalPosition({1, 2, 3});
  label.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  RectTransform& price = RectTransform::Create(ui.world.ActiveScene(), "Price", &label.GetTransform());
  price.SetAnchors({0, 0}, {0, 0});
  price.SetPivot({0, 0});
  price.SetSizeDelta({50, 50});
  price.SetAnchoredPosition({0, 0});
  ui.world.Step();

  EXPECT_FLOAT_EQ(label.ScaleFactor(), 1.0f);
  ExpectRect(price.CanvasRect(), {-100, -50, 50, 50});
  // Corner 0 is the bottom left. The label's Transform maps canvas units to the world: 1 - 100 *
  // 0.01 = 0 and 2 - 50 * 0.01 = 1.5. The half turn below mirrors the x offset, giving 1 + 1 = 2.
  const Vector3 bottomLeft = price.WorldCorners()[0];
  EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-5f);
  EXPECT_NEAR(bottomLeft.y, 1.5f, 1e-5f);
  EXPECT_NEAR(bottomLeft.z, 3.0f, 1e-5f);
  // Turning the label to face a camera changes the world corners, not the canvas layout.
  label.GetTransform().SetLocalEulerAngles({0, 180, 0});
  ExpectRect(price.CanvasRect(), {-100, -50, 50, 50});
  EXPECT_NEAR(price.WorldCorners()[0].x, 2.0f, 1e-5f);
}

}  // namespace
