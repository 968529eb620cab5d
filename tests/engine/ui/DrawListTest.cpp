/*
 * Builds a draw list from the scene's canvases and compares its items with positions and sizes
 * worked out by hand. Tests set up canvases, boxes and labels, step the world once, then build
 * into a list held by the fixture. The list gives canvases in drawing order and, for each canvas,
 * a run of items from back to front. Overlay items are measured in pixels from the bottom left,
 * world-space items in canvas units. Rebuilding fills the same list again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

void ExpectRect(const UiRect& actual, const UiRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The label is placed at its parent's centre with a fixed size of 300 by 60, which the expected
// rectangles below rely on.
Text& AddLabel(UiTestWorld& ui, const std::string& name, Component& parent, std::string_view content) {
  RectTransform& rect = RectTransform::Create(ui.world.ActiveScene(), name, &parent.GetTransform());
  rect.SetSizeDelta({300, 60});
  return rect.GetGameObject().AddComponent<Text>(content);
}

// Walks canvases and then items in list order, so the result is the order in which the texts are
// drawn. Images are passed over.
std::vector<std::string> DrawnTexts(const UiDrawList& list) {
  std::vector<std::string> texts;
  for (const UiDrawCanvas& canvas : list.Canvases()) {
    for (const UiDrawItem& item : list.Items(canvas)) {
      if (item.kind == UiDrawKind::Text) texts.push_back(item.text);
    }
  }
  return texts;
}

class UiDrawListTest : public ::testing::Test {
 protected:
  // Writes into the fixture's list, so a second call replaces the result of the first.
  void Build() { BuildUiDrawList(ui.world.ActiveScene(), ui.world.App().GetScreen(), list); }

  UiTestWorld ui;  // 540 x 960: half a pixel per reference pixel.
  UiDrawList list;
};

TEST_F(UiDrawListTest, ItemsComeBackToFrontWithTheirLookInPixels) {
  Canvas& canvas = ui.AddCanvas("Canvas");
  RectTransform& panel = ui.AddBox("Panel", canvas, {0, 0}, {600, 400});
  Image& panelImage = *panel.GetComponent<Image>();
  panelImage.SetSprite(Sprite::RoundedRectangle(40));
  panelImage.SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
  Text& title = AddLabel(ui, "Title", panel, "1.5K");
  title.SetFontSize(48);
  title.SetAlignment(TextAlignment::UpperRight);
  title.SetBold(true);
  title.SetColor(Color::Black());
  RectTransform& pointer = ui.AddBox("Pointer", canvas, {0, 400}, {100, 100});
  Image& fill = *pointer.GetComponent<Image>();
  fill.SetSprite(Sprite::Circle());
  fill.SetType(ImageType::Filled);
  fill.SetFillMethod(FillMethod::Radial360);
  fill.SetFillOrigin(FillOrigin::RadialTop);
  fill.SetFillClockwise(false);
  fill.SetFillAmount(0.25f);
  ui.world.Step();
  Build();

  ASSERT_EQ(list.CanvasCount(), 1u);
  const UiDrawCanvas& drawn = list.Canvases()[0];
  EXPECT_EQ(drawn.renderMode, CanvasRenderMode::ScreenSpaceOverlay);
  EXPECT_FLOAT_EQ(drawn.scaleFactor, 0.5f);
  const auto items = list.Items(drawn);
  // Children come right after their parent and before its next sibling: panel, title, pointer.
  ASSERT_EQ(items.size(), 3u);

  EXPECT_EQ(items[0].kind, UiDrawKind::Image);
  // The screen's centre is (270, 480). The panel's 600 by 400 halves to 300 by 200, so its lower
  // left corner is (270 - 150, 480 - 100).
  ExpectRect(items[0].rect, {120, 380, 300, 200});
  EXPECT_EQ(items[0].color, Color(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_EQ(items[0].sprite.shape, SpriteShape::RoundedRectangle);
  // Lengths inside the look scale too: the corner radius of 40 becomes 20, as the font size of 48
  // becomes 24.
  EXPECT_FLOAT_EQ(items[0].sprite.cornerRadius, 20.0f);
  EXPECT_FLOAT_EQ(items[0].fillAmount, 1.0f);

  EXPECT_EQ(items[1].kind, UiDrawKind::Text);
  EXPECT_EQ(items[1].text, "1.5K");
  EXPECT_FLOAT_EQ(items[1].fontSize, 24.0f);
  EXPECT_EQ(items[1].alignment, TextAlignment::UpperRight);
  EXPECT_TRUE(items[1].bold);
  // 300 by 60 becomes 150 by 30 around the same centre, which puts the corner at (270 - 75, 480 -
  // 15).
  ExpectRect(items[1].rect, {195, 465, 150, 30});

  EXPECT_EQ(items[2].imageType, ImageType::Filled);
  EXPECT_EQ(items[2].fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(items[2].fillAmount, 0.25f);
  EXPECT_EQ(items[2].fillOrigin, FillOrigin::RadialTop);
  EXPECT_FALSE(items[2].fillClockwise);
  // The offset of 400 units is 200 pixels, so the centre is at y 680, and half of the 50 pixel
  // size is taken off: 655.
  ExpectRect(items[2].rect, {245, 655, 50, 50});
}

TEST_F(UiDrawListTest, ScaleAndRotationOfParentsReachTheItems) {
  Canvas& canvas = ui.AddCanvas("Canvas");
  RectTransform& popup = ui.AddBox("Popup", canvas, {0, 0}, {400, 200});
  Text& label = AddLabel(ui, "Label", popup, "Open");
  label.SetFontSize(40);
  popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  popup.GetTransform().SetLocalEulerAngles({0, 0, 90});
  ui.world.Step();
  Build();

  const auto items = list.Items(list.Canvases()[0]);
  ASSERT_EQ(items.size(), 2u);
  // The canvas scale 0.5 and the popup's own 0.5 multiply to 0.25, turning 400 by 200 into 100 by
  // 50. Half of that off the centre (270, 480) gives the corner.
  ExpectRect(items[0].rect, {220, 455, 100, 50});  // Unturned size, centred where it is drawn.
  EXPECT_NEAR(items[0].rotationDegrees, 90.0f, 1e-3f);
  // The label inherits both scales from above it: 40 * 0.5 * 0.5 = 10.
  EXPECT_FLOAT_EQ(items[1].fontSize, 10.0f);
}

TEST_F(UiDrawListTest, HiddenThingsAreLeftOut) {
  Canvas& canvas = ui.AddCanvas("Canvas");
  AddLabel(ui, "Shown", canvas, "shown");
  AddLabel(ui, "Inactive", canvas, "inactive").GetGameObject().SetActive(false);
  AddLabel(ui, "Disabled", canvas, "disabled").SetEnabled(false);
  AddLabel(ui, "Transparent", canvas, "transparent").SetColor(Color::Clear());
  AddLabel(ui, "Empty", canvas, "");
  RectTransform& closed = ui.AddBox("ClosedPopup", canvas, {0, 0}, {400, 400});
  // A zero scale leaves the popup active and enabled but without any size, and the label inside it
  // must vanish too.
  closed.GetTransform().SetLocalScale(Vector3::Zero());
  AddLabel(ui, "InClosedPopup", closed, "closed");
  Canvas& hidden = ui.AddCanvas("HiddenCanvas");
  AddLabel(ui, "OnHiddenCanvas", hidden, "hidden");
  hidden.SetEnabled(false);
  ui.world.Step();
  Build();

  EXPECT_EQ(DrawnTexts(list), std::vector<std::string>{"shown"});
  // DrawnTexts ignores images, so this count is what catches the closed popup's box if it were
  // still drawn.
  EXPECT_EQ(list.ItemCount(), 1u);
}

TEST_F(UiDrawListTest, CanvasesComeWorldSpaceFirstThenOverlaysBySortingOrder) {
  Canvas& top = ui.AddCanvas("Top", 10);
  AddLabel(ui, "TopLabel", top, "top");
  // Has the highest sorting order of the three and is still expected first, because world-space
  // canvases come before overlays whatever their order.
  Canvas& label = ui.AddCanvas("Label", 50);
  label.SetRenderMode(CanvasRenderMode::WorldSpace);
  label.GetTransform().SetLocalPosition({4, 1, 2});
  label.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  AddLabel(ui, "Price", label, "price");
  Canvas& bottom = ui.AddCanvas("Bottom", -1);
  AddLabel(ui, "BottomLabel", bottom, "bottom");
  ui.world.Step();
  Build();

  ASSERT_EQ(list.CanvasCount(), 3u);
  EXPECT_EQ(DrawnTexts(list), (std::vector<std::string>{"price", "bottom", "top"}));
  const UiDrawCanvas& world = list.Canvases()[0];
  EXPECT_EQ(world.renderMode, CanvasRenderMode::WorldSpace);
  const UiDrawItem& price = list.Items(world)[0];
  // In canvas units around the canvas origin: half of 300 by 60 to the left and below, with no
  // pixel scale applied.
  ExpectRect(price.rect, {-150, -30, 300, 60});
  EXPECT_FLOAT_EQ(price.fontSize, 40.0f);
  // The corner (-150, -30) times 0.01 is (-1.5, -0.3). Adding the canvas position (4, 1, 2) gives
  // (2.5, 0.7, 2).
  const Vector3 priceLeft = world.canvasToWorld.MultiplyPoint3x4({price.rect.x, price.rect.y, 0});
  EXPECT_NEAR(priceLeft.x, 2.5f, 1e-5f);
  EXPECT_NEAR(priceLeft.y, 0.7f, 1e-5f);
  EXPECT_NEAR(priceLeft.z, 2.0f, 1e-5f);
}

TEST_F(UiDrawListTest, RebuildingReflectsChangesInTheSameStorage) {
  Canvas& canvas = ui.AddCanvas("Canvas");
  Text& count = AddLabel(ui, "Count", canvas, "10/20");
  RectTransform& bar = ui.AddBox("Bar", canvas, {0, 200}, {400, 40});
  Image& fill = *bar.GetComponent<Image>();
  fill.SetType(ImageType::Filled);
  fill.SetFillAmount(0.5f);
  Text& extra = AddLabel(ui, "Extra", canvas, "extra");
  ui.world.Step();
  Build();
  ASSERT_EQ(list.ItemCount(), 3u);
  // Kept to compare addresses after the rebuild. It is not read through, so it does no harm if the
  // storage were to move.
  const UiDrawItem* storage = list.Items(list.Canvases()[0]).data();

  count.SetText("9/20");
  fill.SetFillAmount(1.5f);  // Clamped.
  extra.GetGameObject().SetActive(false);
  // No world step comes between the changes and this build, so the build itself has to pick up the
  // current text, fill and active state.
  Build();

  const auto items = list.Items(list.Canvases()[0]);
  ASSERT_EQ(items.size(), 2u);
  // The second build needs two items where the first needed three, so the same storage must do
  // without a new allocation.
  EXPECT_EQ(items.data(), storage);
  EXPECT_EQ(items[0].text, "9/20");
  EXPECT_EQ(items[1].kind, UiDrawKind::Image);
  EXPECT_TRUE(items[1].text.empty());
  // 1.5 was set, and the item carries the upper limit 1.
  EXPECT_FLOAT_EQ(items[1].fillAmount, 1.0f);
}

}  // namespace
