/*
 * Checks which Graphic a touch reaches when elements overlap, lie in different canvases or are
 * hidden. Each test stacks boxes near the centre of the 540 x 960 screen, steps the world once and
 * asks HitName for the front-most object at a point in reference pixels. Where a test then changes
 * something, it asks again without another Step, so the raycast must work from the current state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// PixelAt assumes the 540 x 960 screen, so tests that use this must keep that size. A miss comes
// back as null and reads "nothing", a name no test object should have.
std::string HitName(UiTestWorld& ui, Vector2 fromCenter) {
  const Graphic* hit = ui.Events().Raycast(PixelAt(fromCenter));
  return hit ? hit->GetGameObject().Name() : "nothing";
}

TEST(UiRaycastTest, LaterSiblingsAreInFrontAndSiblingIndexReordersThem) {
  UiTestWorld ui;
  Canvas& canvas = ui.AddCanvas("Canvas");
  ui.AddBox("First", canvas, {-50, 0}, {200, 200});
  RectTransform& second = ui.AddBox("Second", canvas, {50, 0}, {200, 200});
  ui.world.Step();

  // The boxes overlap from x -50 to 50. The points -120 and 120 each lie in just one box, so they
  // name that box whatever the sibling order.
  EXPECT_EQ(HitName(ui, {0, 0}), "Second");
  EXPECT_EQ(HitName(ui, {-120, 0}), "First");

  second.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(HitName(ui, {0, 0}), "First");
  EXPECT_EQ(HitName(ui, {120, 0}), "Second");
}

TEST(UiRaycastTest, ChildrenAreInFrontOfTheirParentAndOfEarlierSiblingsSubtrees) {
  UiTestWorld ui;
  Canvas& canvas = ui.AddCanvas("Canvas");
  RectTransform& back = ui.AddBox("Back", canvas, {0, 0}, {400, 400});
  ui.AddBox("BackChild", back, {0, 0}, {100, 100});
  // A later sibling of Back covers Back's child: a whole subtree is behind the next sibling.
  ui.AddBox("Front", canvas, {150, 0}, {200, 400});
  ui.world.Step();

  EXPECT_EQ(HitName(ui, {0, 0}), "BackChild");
  EXPECT_EQ(HitName(ui, {-150, 0}), "Back");
  EXPECT_EQ(HitName(ui, {150, 0}), "Front");
  EXPECT_EQ(HitName(ui, {0, 300}), "nothing");
}

TEST(UiRaycastTest, HigherSortingOrderCanvasIsInFront) {
  UiTestWorld ui;
  // The canvas created first gets the higher order, so going by creation order alone would give
  // the wrong answer.
  Canvas& popups = ui.AddCanvas("Popups", 10);
  Canvas& hud = ui.AddCanvas("Hud", 0);
  ui.AddBox("PopupBox", popups, {0, 0}, {200, 200});
  ui.AddBox("HudBox", hud, {0, 0}, {200, 200});
  ui.world.Step();

  EXPECT_EQ(HitName(ui, {0, 0}), "PopupBox");
  hud.SetSortingOrder(20);
  EXPECT_EQ(HitName(ui, {0, 0}), "HudBox");
  hud.SetEnabled(false);
  EXPECT_EQ(HitName(ui, {0, 0}), "PopupBox");
}

struct IgnoredCase {
  const char* name;
  // Receives the middle panel, not the box named Front. The change has to take out both, since
  // either would stop the touch before Back.
  std::function<void(RectTransform& front)> change;
};

class UiRaycastIgnoredTest : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(UiRaycastIgnoredTest, TouchFallsThroughToTheElementBehind) {
  UiTestWorld ui;
  Canvas& canvas = ui.AddCanvas("Canvas");
  ui.AddBox("Back", canvas, {0, 0}, {400, 400});
  RectTransform& panel = ui.AddBox("Panel", canvas, {0, 0}, {300, 300});
  ui.AddBox("Front", panel, {0, 0}, {200, 200});
  ui.world.Step();
  ASSERT_EQ(HitName(ui, {0, 0}), "Front");

  GetParam().change(panel);
  EXPECT_EQ(HitName(ui, {0, 0}), "Back");
}

// Deactivating, scaling or destroying the panel reaches its child too. The enabled and raycast
// target flags belong to a single Image, so those two cases must change the child as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRaycastIgnoredTest,
    ::testing::Values(
        IgnoredCase{"PanelInactive", [](RectTransform& panel) { panel.GetGameObject().SetActive(false); }},
        IgnoredCase{"PanelScaledToZero",
                    [](RectTransform& panel) { panel.GetTransform().SetLocalScale(Vector3::Zero()); }},
        IgnoredCase{"PanelFlattenedOnX",
                    [](RectTransform& panel) {
                      panel.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
                    }},
        IgnoredCase{"GraphicsDisabled",
                    [](RectTransform& panel) {
                      panel.GetComponent<Image>()->SetEnabled(false);
                      panel.GetTransform().GetChild(0).GetGameObject().GetComponent<Image>()->SetEnabled(false);
                    }},
        IgnoredCase{"NotRaycastTargets",
                    [](RectTransform& panel) {
                      panel.GetComponent<Image>()->SetRaycastTarget(false);
                      panel.GetTransform().GetChild(0).GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
                    }},
        IgnoredCase{"PanelDestroyed", [](RectTransform& panel) { panel.App().Destroy(panel.GetGameObject()); }}),
    [](const ::testing::TestParamInfo<IgnoredCase>& info) { return std::string(info.param.name); });

TEST(UiRaycastTest, ScaledElementsAreHitWhereTheyAreDrawn) {
  UiTestWorld ui;
  Canvas& canvas = ui.AddCanvas("Canvas");
  RectTransform& popup = ui.AddBox("Popup", canvas, {0, 0}, {400, 400});
  popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  ui.world.Step();

  // Half scale leaves 100 reference pixels on each side of the centre, so 90 is inside and 110
  // outside.
  EXPECT_EQ(HitName(ui, {90, 90}), "Popup");
  EXPECT_EQ(HitName(ui, {110, 0}), "nothing");  // Inside the unscaled rect only.
}

TEST(UiRaycastTest, TextsTakeNoTouchesUnlessAsked) {
  UiTestWorld ui;
  Canvas& canvas = ui.AddCanvas("Canvas");
  ui.AddBox("Back", canvas, {0, 0}, {400, 400});
  // Built by hand because AddBox would add an Image, which takes touches itself and would hide the
  // Text's own setting.
  RectTransform& label = RectTransform::Create(ui.world.ActiveScene(), "Label", &canvas.GetTransform());
  Text& text = label.GetGameObject().AddComponent<Text>("12");
  ui.world.Step();

  EXPECT_EQ(HitName(ui, {0, 0}), "Back");
  text.SetRaycastTarget(true);
  EXPECT_EQ(HitName(ui, {0, 0}), "Label");
}

}  // namespace
