#pragma once
// The look every popup shares, built in code on the engine UI. Sizes are reference pixels of the
// 1080 x 1920 portrait canvas; colours are the chocolate-shop palette.
// - A popup's root covers the whole screen; a modal popup puts a dimmed background first (it
//   takes touches outside the panel and closes the front popup) and its panel after it.
// - Every helper returns the element it made, so a popup can keep references to what it fills
//   (labels, buttons) and lay out more inside.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/TextAlignment.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace Engine

namespace Tavrin::PopupStyle {

/// The popup canvas draws above the stage's own panels.
inline constexpr int32_t CanvasSortingOrder = 100;

namespace Palette {
inline constexpr Engine::Color Dim = Engine::Color(0.05f, 0.03f, 0.02f, 0.6f);
inline constexpr Engine::Color Shadow = Engine::Color(0.12f, 0.06f, 0.03f, 0.35f);
inline constexpr Engine::Color Panel = Engine::Color::FromHex(0xFFF4E2);
inline constexpr Engine::Color PanelBorder = Engine::Color::FromHex(0x7A4A2C);
inline constexpr Engine::Color TitleBar = Engine::Color::FromHex(0x6B3A22);
inline constexpr Engine::Color TitleText = Engine::Color::FromHex(0xFFF4E2);
inline constexpr Engine::Color BodyText = Engine::Color::FromHex(0x4A2A18);
inline constexpr Engine::Color BuyFace = Engine::Color::FromHex(0x5DBB4A);
inline constexpr Engine::Color BuyLip = Engine::Color::FromHex(0x3E8A32);
inline constexpr Engine::Color ButtonText = Engine::Color::White();
inline constexpr Engine::Color CloseFace = Engine::Color::FromHex(0xE5533D);
inline constexpr Engine::Color CloseLip = Engine::Color::FromHex(0xA9362A);
inline constexpr Engine::Color ToastPanel = Engine::Color(0.13f, 0.08f, 0.06f, 0.88f);
inline constexpr Engine::Color ToastText = Engine::Color::White();
}  // namespace Palette

/// A new UI element under parent, anchored at anchor (a fraction of the parent), its centre
/// at position from there, of the given size.
Engine::RectTransform& AddElement(Engine::Scene& scene, std::string name, Engine::Transform& parent,
                                  Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
/// A new element that stretches over its whole parent.
Engine::RectTransform& AddStretched(Engine::Scene& scene, std::string name, Engine::Transform& parent);

/// A popup's root: a full-screen element under the controller's object, with no graphic of its
/// own (touches pass through it unless a child takes them).
Engine::RectTransform& AddPopupRoot(Engine::Scene& scene, std::string name, Engine::Transform& controller);

/// Darkens everything behind the popup; a press on it closes the front popup.
Engine::Image& AddDimBackground(Engine::RectTransform& popupRoot);

/// A rounded cream panel with a brown rim and a soft shadow, centred at position from the middle
/// of parent. Content added under the returned element draws on the panel.
Engine::RectTransform& AddPanel(Engine::RectTransform& parent, Engine::Vector2 size,
                                Engine::Vector2 position = Engine::Vector2::Zero());

/// A text label filling an element of its own. Texts never take touches.
Engine::Text& AddLabel(Engine::RectTransform& parent, std::string name, std::string_view text, float fontSize,
                       Engine::Color color, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                       Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter);

/// A chocolate title banner across the top of a panel. Returns its text.
Engine::Text& AddTitle(Engine::RectTransform& panel, std::string_view title);

/// A raised green button with a white label, for buying and confirming.
struct BuyButton {
  Engine::Button* button = nullptr;
  Engine::Image* face = nullptr;
  Engine::Text* label = nullptr;
};
BuyButton AddBuyButton(Engine::RectTransform& parent, std::string_view label, Engine::Vector2 position,
                       Engine::Vector2 size = Engine::Vector2(400.0f, 140.0f),
                       Engine::Vector2 anchor = Engine::Vector2(0.5f, 0.5f));

/// A round red close button on the top-right corner of a panel.
Engine::Button& AddCloseButton(Engine::RectTransform& panel);

/// Makes every graphic of element and below let touches through (panels that only inform, so
/// the joystick keeps working under them).
void PassTouchesThrough(Engine::RectTransform& element);

}  // namespace Tavrin::PopupStyle
