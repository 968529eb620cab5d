/*
 * Assembles popup widgets from nested rectangles, each carrying a shape image or a label, and
 * hands back references or pointers through which the caller can tint, fill and wire them. Small
 * pieces feed larger ones: a face button puts a raised face and a label on an inner node and gives
 * press feedback to that node, while the modal frame nests its panel in a fitting element. In
 * raised faces, coins and badges the child sizes are computed once at build time, so resizing a
 * finished widget means resizing its children too.
 */
#include "game/ui/OfficeWidgets.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ControlScaleOnClick.h"
#include "game/ui/PanelFit.h"
#include "game/ui/PopupStyle.h"

namespace Tavrin::OfficeWidgets {

namespace {

constexpr Engine::Vector2 Middle{0.5f, 0.5f};
constexpr float LipDepth = 10.0f;
constexpr float CardRadius = 34.0f;
constexpr float FrameMargin = 50.0f;  ///< Room around a panel for its close button and the screen edge.

Engine::Image& AddImage(Engine::RectTransform& element, Engine::Sprite sprite, Engine::Color color) {
  return element.GetGameObject().AddComponent<Engine::Image>(std::move(sprite), color);
}

}  // namespace

// Looks the name up first, so a repeated call returns the template already registered instead of
// replacing it. The builder captures nothing and can therefore run long after this call has
// returned, making a fresh pip in the scene it is handed.
const Engine::Template& RegisterLevelSlotTemplate(Engine::TemplateRegistry& templates) {
  if (const Engine::Template* known = templates.Find(LevelSlotTemplateName)) return *known;
  return templates.Register(std::string(LevelSlotTemplateName), [](Engine::Scene& scene) -> Engine::GameObject& {
    Engine::RectTransform& pip = Engine::RectTransform::Create(scene, std::string(LevelSlotTemplateName));
    pip.SetSizeDelta(LevelSlotSize);
    AddImage(pip, Engine::Sprite::RoundedRectangle(LevelSlotSize.y * 0.35f), Engine::Color::White());
    // A soft shine on the upper half reads as a glossy bar whatever the tint.
    Engine::RectTransform& shine = Engine::RectTransform::Create(scene, "Shine", &pip.GetTransform());
    // The anchors cover the upper half, 56 x 18 of a 56 x 36 pip, and the size delta insets that
    // to a 46 x 12 strip. With a centred pivot, the shift of -3 puts the strip's lower edge on the
    // pip's middle line and leaves 6 pixels free above it.
    shine.SetAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    shine.SetSizeDelta({-10.0f, -6.0f});
    shine.SetAnchoredPosition({0.0f, -3.0f});
    AddImage(shine, Engine::Sprite::RoundedRectangle(8.0f), Engine::Color(1.0f, 1.0f, 1.0f, 0.28f))
        .SetRaycastTarget(false);
    return pip.GetGameObject();
  });
}

// Without a visual the component keeps the target it starts with.
ControlScaleOnClick& AddPressFeedback(Engine::Button& button, Engine::Transform* visual) {
  auto& feedback = button.GetGameObject().AddComponent<ControlScaleOnClick>();
  if (visual) feedback.targetTrans = visual;
  return feedback;
}

// Element must have its final size before this call, because the size is read once and copied to
// both layers. The lip is added first so that the face draws over it and only the lowest 10 pixels
// of the lip show. The corner radius follows the height: a face 100 tall gets corners of 40.
Engine::Image& AddRaisedFace(Engine::RectTransform& element, Engine::Color face, Engine::Color lip) {
  Engine::Scene& scene = element.GetScene();
  const Engine::Vector2 size = element.Size();
  const float radius = size.y * 0.4f;
  AddImage(PopupStyle::AddElement(scene, "Lip", element.GetTransform(), Middle, {0.0f, -LipDepth}, size),
           Engine::Sprite::RoundedRectangle(radius), lip);
  return AddImage(PopupStyle::AddElement(scene, "Face", element.GetTransform(), Middle, Engine::Vector2::Zero(), size),
                  Engine::Sprite::RoundedRectangle(radius), face);
}

// Everything scales from size: a coin of 50 gets a face of 42, which leaves a rim of 4 pixels in
// the darker colour, and a mark with a font size of 31. Parts are added from back to front.
Engine::RectTransform& AddCoinIcon(Engine::RectTransform& parent, Engine::Vector2 anchor, Engine::Vector2 position,
                                   float size) {
  Engine::Scene& scene = parent.GetScene();
  Engine::RectTransform& coin =
      PopupStyle::AddElement(scene, "Coin", parent.GetTransform(), anchor, position, {size, size});
  AddImage(coin, Engine::Sprite::Circle(), Palette::CoinMark);
  AddImage(PopupStyle::AddElement(scene, "CoinFace", coin.GetTransform(), Middle, Engine::Vector2::Zero(),
                                  {size * 0.84f, size * 0.84f}),
           Engine::Sprite::Circle(), Palette::Coin);
  PopupStyle::AddLabel(coin, "Mark", "$", size * 0.62f, Palette::CoinMark, Middle, {0.0f, 1.0f}, {size, size})
      .SetBold(true);
  return coin;
}

// Proportions follow size as in the coin: a badge of 100 gets a ring 86 across and a symbol with a
// font size of 50. The ring's thickness stays at 5 whatever the size, so it looks heavier on small
// badges.
Engine::RectTransform& AddBadge(Engine::RectTransform& parent, Engine::Vector2 anchor, Engine::Vector2 position,
                                float size, Engine::Color color, std::string_view symbol) {
  Engine::Scene& scene = parent.GetScene();
  Engine::RectTransform& badge =
      PopupStyle::AddElement(scene, "Badge", parent.GetTransform(), anchor, position, {size, size});
  AddImage(badge, Engine::Sprite::Circle(), color);
  AddImage(PopupStyle::AddElement(scene, "Ring", badge.GetTransform(), Middle, Engine::Vector2::Zero(),
                                  {size * 0.86f, size * 0.86f}),
           Engine::Sprite::Ring(5.0f), Engine::Color(1.0f, 1.0f, 1.0f, 0.55f))
      .SetRaycastTarget(false);
  PopupStyle::AddLabel(badge, "Symbol", symbol, size * 0.5f, Engine::Color::White(), Middle, {0.0f, 2.0f}, {size, size})
      .SetBold(true);
  return badge;
}

Engine::RectTransform& AddCard(Engine::RectTransform& panel, std::string name, float topFromPanelTop, float height) {
  Engine::RectTransform& card = Engine::RectTransform::Create(panel.GetScene(), std::move(name), &panel.GetTransform());
  // Both anchors lie on the panel's top edge, so the width follows the panel while the height
  // stays fixed. The width delta is negative: in a panel 900 wide the card is 900 - 80 = 820. With
  // the pivot on the card's own top edge, the negated offset places that edge directly, whatever
  // the height.
  card.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  card.SetPivot({0.5f, 1.0f});
  card.SetSizeDelta({-2.0f * CardMargin, height});
  card.SetAnchoredPosition({0.0f, -topFromPanelTop});
  AddImage(card, Engine::Sprite::RoundedRectangle(CardRadius), Palette::Card);
  return card;
}

// Root and visual have the same size but separate jobs: the root holds the Button and the
// position, the visual holds what is seen and shrinks. The label is added after the faces so that
// it draws over them, and is 24 narrower than the button, which keeps 12 pixels free at each side.
FaceButton AddFaceButton(Engine::RectTransform& parent, std::string name, std::string_view label,
                         Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size, Engine::Color face,
                         Engine::Color lip, float fontSize) {
  FaceButton made;
  made.root =
      &PopupStyle::AddElement(parent.GetScene(), std::move(name), parent.GetTransform(), anchor, position, size);
  made.visual = &PopupStyle::AddElement(parent.GetScene(), "Visual", made.root->GetTransform(), Middle,
                                        Engine::Vector2::Zero(), size);
  made.face = &AddRaisedFace(*made.visual, face, lip);
  made.label = &PopupStyle::AddLabel(*made.visual, "Label", label, fontSize, PopupStyle::Palette::ButtonText, Middle,
                                     {0.0f, 2.0f}, {size.x - 24.0f, size.y});
  made.label->SetBold(true);
  made.button = &made.root->GetGameObject().AddComponent<Engine::Button>();
  AddPressFeedback(*made.button, &made.visual->GetTransform());
  return made;
}

// The dimmed background hangs on the root beside the fitting element, not inside it, so it keeps
// covering the screen when the panel is scaled down. The caller adds its popup component to the
// returned root and its rows to the panel.
ModalFrame AddModalFrame(Engine::RectTransform& layerRoot, std::string name, Engine::Vector2 panelSize,
                         std::string_view title) {
  ModalFrame frame;
  frame.root = &PopupStyle::AddPopupRoot(layerRoot.GetScene(), std::move(name), layerRoot.GetTransform());
  PopupStyle::AddDimBackground(*frame.root);
  Engine::RectTransform& fit = PopupStyle::AddStretched(layerRoot.GetScene(), "Fit", frame.root->GetTransform());
  // The margin counts on both sides, so a panel of 900 x 1200 asks for 1000 x 1300. The value is
  // assigned after the component is added; the fit repeated every frame picks it up even if an
  // earlier one used the default.
  fit.GetGameObject().AddComponent<PanelFit>().contentSize =
      panelSize + Engine::Vector2(2.0f * FrameMargin, 2.0f * FrameMargin);
  frame.panel = &PopupStyle::AddPanel(fit, panelSize);
  PopupStyle::AddTitle(*frame.panel, title);
  frame.closeButton = &PopupStyle::AddCloseButton(*frame.panel);
  AddPressFeedback(*frame.closeButton);
  return frame;
}

}  // namespace Tavrin::OfficeWidgets
