/*
 * Assembles popup elements in code: the Add helpers create child objects, give them sprites and
 * palette colours, and return the part that callers go on to fill or wire. AddElement places a
 * fixed-size element at an anchor point, while AddStretched makes one that follows its parent's
 * size; the panel, label and button builders rest on them. Children are created back to front,
 * because a later sibling draws over an earlier one, so the order of calls matters.
 */
#include "game/ui/PopupStyle.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupBackgroundTouch.h"

namespace Tavrin::PopupStyle {

namespace {

constexpr float PanelCornerRadius = 56.0f;
constexpr float PanelRimWidth = 10.0f;
constexpr Engine::Vector2 ShadowOffset{0.0f, -16.0f};
constexpr float TitleHeight = 130.0f;
constexpr float TitleInset = 30.0f;  ///< Gap between the banner and the panel's edges.
constexpr float ButtonLipDepth = 12.0f;
constexpr float CloseButtonSize = 120.0f;

Engine::Image& AddImage(Engine::RectTransform& element, Engine::Sprite sprite, Engine::Color color) {
  return element.GetGameObject().AddComponent<Engine::Image>(std::move(sprite), color);
}

}  // namespace

Engine::RectTransform& AddElement(Engine::Scene& scene, std::string name, Engine::Transform& parent,
                                  Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
  Engine::RectTransform& element = Engine::RectTransform::Create(scene, std::move(name), &parent);
  // With both anchors on one point the size delta is the element's full size, whatever the parent
  // measures.
  element.SetAnchors(anchor, anchor);
  element.SetSizeDelta(size);
  element.SetAnchoredPosition(position);
  return element;
}

Engine::RectTransform& AddStretched(Engine::Scene& scene, std::string name, Engine::Transform& parent) {
  Engine::RectTransform& element = Engine::RectTransform::Create(scene, std::move(name), &parent);
  // Anchors at opposite corners make the size delta a difference from the parent's size, so zero
  // means exactly as large and a negative value insets the element.
  element.SetAnchors(Engine::Vector2::Zero(), Engine::Vector2::One());
  element.SetSizeDelta(Engine::Vector2::Zero());
  element.SetAnchoredPosition(Engine::Vector2::Zero());
  return element;
}

Engine::RectTransform& AddPopupRoot(Engine::Scene& scene, std::string name, Engine::Transform& controller) {
  return AddStretched(scene, std::move(name), controller);
}

// Call it before AddPanel: a dim created later would draw over the panel and take its touches.
Engine::Image& AddDimBackground(Engine::RectTransform& popupRoot) {
  Engine::RectTransform& dim = AddStretched(popupRoot.GetScene(), "DimBackground", popupRoot.GetTransform());
  dim.GetGameObject().AddComponent<PopupBackgroundTouch>();
  return AddImage(dim, Engine::Sprite::Solid(), Palette::Dim);
}

Engine::RectTransform& AddPanel(Engine::RectTransform& parent, Engine::Vector2 size, Engine::Vector2 position) {
  Engine::Scene& scene = parent.GetScene();
  const Engine::Vector2 middle{0.5f, 0.5f};
  Engine::RectTransform& panel = AddElement(scene, "Panel", parent.GetTransform(), middle, position, size);
  // The shadow lies 16 units lower than the panel, and a press on the strip that shows there goes
  // through to what is behind.
  AddImage(AddElement(scene, "Shadow", panel.GetTransform(), middle, ShadowOffset, size),
           Engine::Sprite::RoundedRectangle(PanelCornerRadius), Palette::Shadow)
      .SetRaycastTarget(false);
  AddImage(AddElement(scene, "Rim", panel.GetTransform(), middle, Engine::Vector2::Zero(), size),
           Engine::Sprite::RoundedRectangle(PanelCornerRadius), Palette::PanelBorder);
  // The rim is what a smaller face leaves uncovered: a panel of 900 by 600 gets a face of 880 by
  // 580, with 10 units showing on each side.
  const Engine::Vector2 faceSize{size.x - 2.0f * PanelRimWidth, size.y - 2.0f * PanelRimWidth};
  // A radius smaller by the rim's width, 56 - 10 = 46, keeps the two curves concentric, so the rim
  // is equally thick round the corners.
  AddImage(AddElement(scene, "Face", panel.GetTransform(), middle, Engine::Vector2::Zero(), faceSize),
           Engine::Sprite::RoundedRectangle(PanelCornerRadius - PanelRimWidth), Palette::Panel);
  return panel;
}

Engine::Text& AddLabel(Engine::RectTransform& parent, std::string name, std::string_view text, float fontSize,
                       Engine::Color color, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                       Engine::TextAlignment alignment) {
  Engine::RectTransform& element =
      AddElement(parent.GetScene(), std::move(name), parent.GetTransform(), anchor, position, size);
  Engine::Text& label = element.GetGameObject().AddComponent<Engine::Text>(text, fontSize);
  label.SetColor(color);
  label.SetAlignment(alignment);
  return label;
}

Engine::Text& AddTitle(Engine::RectTransform& panel, std::string_view title) {
  // Spans the panel's width less the insets, whatever the panel's size.
  Engine::RectTransform& banner = Engine::RectTransform::Create(panel.GetScene(), "Title", &panel.GetTransform());
  // The anchors span the panel's top edge and the pivot is the banner's top middle, so the width
  // follows the panel and the position counts from that edge: a 900-wide panel gets an 840-wide
  // banner whose top is 30 units down.
  banner.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  banner.SetPivot({0.5f, 1.0f});
  banner.SetSizeDelta({-2.0f * TitleInset, TitleHeight});
  banner.SetAnchoredPosition({0.0f, -TitleInset});
  AddImage(banner, Engine::Sprite::RoundedRectangle(TitleHeight * 0.35f), Palette::TitleBar);
  Engine::RectTransform& textArea = AddStretched(panel.GetScene(), "TitleText", banner.GetTransform());
  textArea.SetSizeDelta({-40.0f, 0.0f});
  Engine::Text& text = textArea.GetGameObject().AddComponent<Engine::Text>(title, 64.0f);
  text.SetColor(Palette::TitleText);
  text.SetBold(true);
  return text;
}

BuyButton AddBuyButton(Engine::RectTransform& parent, std::string_view label, Engine::Vector2 position,
                       Engine::Vector2 size, Engine::Vector2 anchor) {
  Engine::Scene& scene = parent.GetScene();
  const Engine::Vector2 middle{0.5f, 0.5f};
  // Radius and font size follow the height: 140 gives a radius of 56 and a font size of 53.2.
  const float radius = size.y * 0.4f;
  Engine::RectTransform& root = AddElement(scene, "BuyButton", parent.GetTransform(), anchor, position, size);
  // Added first and 12 units lower, so that a strip of it shows beneath the face as the button's
  // raised edge.
  AddImage(AddElement(scene, "Lip", root.GetTransform(), middle, {0.0f, -ButtonLipDepth}, size),
           Engine::Sprite::RoundedRectangle(radius), Palette::BuyLip);
  BuyButton made;
  made.face = &AddImage(AddElement(scene, "Face", root.GetTransform(), middle, Engine::Vector2::Zero(), size),
                        Engine::Sprite::RoundedRectangle(radius), Palette::BuyFace);
  made.label = &AddLabel(root, "Label", label, size.y * 0.38f, Palette::ButtonText, middle, Engine::Vector2::Zero(),
                         {size.x - 30.0f, size.y});
  made.label->SetBold(true);
  made.button = &root.GetGameObject().AddComponent<Engine::Button>();
  return made;
}

Engine::Button& AddCloseButton(Engine::RectTransform& panel) {
  Engine::Scene& scene = panel.GetScene();
  const Engine::Vector2 middle{0.5f, 0.5f};
  // Anchored to the corner with its centre 30 units in both ways, the 120-unit circle reaches 30
  // units past the panel's top and right edges.
  const Engine::Vector2 size{CloseButtonSize, CloseButtonSize};
  // Sits over the corner, half outside the panel, like a badge.
  Engine::RectTransform& root = AddElement(scene, "CloseButton", panel.GetTransform(), {1.0f, 1.0f},
                                           {-CloseButtonSize * 0.25f, -CloseButtonSize * 0.25f}, size);
  AddImage(AddElement(scene, "Lip", root.GetTransform(), middle, {0.0f, -ButtonLipDepth * 0.7f}, size),
           Engine::Sprite::Circle(), Palette::CloseLip);
  AddImage(AddElement(scene, "Face", root.GetTransform(), middle, Engine::Vector2::Zero(), size),
           Engine::Sprite::Circle(), Palette::CloseFace);
  AddImage(AddElement(scene, "Ring", root.GetTransform(), middle, Engine::Vector2::Zero(), size * 0.86f),
           Engine::Sprite::Ring(6.0f), Palette::ButtonText.WithAlpha(0.85f))
      .SetRaycastTarget(false);
  AddLabel(root, "Cross", "X", 64.0f, Palette::ButtonText, middle, {0.0f, 2.0f}, size).SetBold(true);
  return root.GetGameObject().AddComponent<Engine::Button>();
}

// Changes just the graphics that exist at the time of the call, inactive ones included, so call it
// after the last child has been added.
void PassTouchesThrough(Engine::RectTransform& element) {
  for (Engine::Graphic* graphic : element.GetGameObject().GetComponentsInChildren<Engine::Graphic>(true)) {
    graphic->SetRaycastTarget(false);
  }
}

}  // namespace Tavrin::PopupStyle
