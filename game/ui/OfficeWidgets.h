#pragma once
// The building blocks of the office, settings, stage and test popups, in the shared popup look
// (PopupStyle): the modal frame, row cards, raised buttons with press feedback, coin icons,
// round badges with a symbol, and the level pip template. Sizes are reference pixels of the
// 1080 x 1920 portrait canvas.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
struct Template;
class Transform;
class TemplateRegistry;
}  // namespace Engine

namespace Tavrin {

class ControlScaleOnClick;

namespace OfficeWidgets {

/// Name of the level pip template (the configuration's levelSlotTemplate).
inline constexpr std::string_view LevelSlotTemplateName = "LevelSlot";
/// Size of one pip as the template makes it. [reference pixels]
inline constexpr Engine::Vector2 LevelSlotSize{56.0f, 36.0f};

namespace Palette {
inline constexpr Engine::Color Card = Engine::Color::FromHex(0xF5E2C4);
inline constexpr Engine::Color CardText = Engine::Color::FromHex(0x4A2A18);
inline constexpr Engine::Color SubText = Engine::Color::FromHex(0x8A6A52);
inline constexpr Engine::Color Coin = Engine::Color::FromHex(0xF6C445);
inline constexpr Engine::Color CoinMark = Engine::Color::FromHex(0xA86B12);
inline constexpr Engine::Color MaxFace = Engine::Color::FromHex(0xF2B33D);
inline constexpr Engine::Color MaxLip = Engine::Color::FromHex(0xB97F1F);
inline constexpr Engine::Color LockedFace = Engine::Color::FromHex(0xA89C92);
inline constexpr Engine::Color LockedLip = Engine::Color::FromHex(0x7D726A);
inline constexpr Engine::Color EnterFace = Engine::Color::FromHex(0x3E8FE0);
inline constexpr Engine::Color EnterLip = Engine::Color::FromHex(0x2A66A8);
inline constexpr Engine::Color HereFace = Engine::Color::FromHex(0xE88A3A);
inline constexpr Engine::Color HereLip = Engine::Color::FromHex(0xB0621F);
inline constexpr Engine::Color SwitchOff = Engine::Color::FromHex(0xB9AEA4);
inline constexpr Engine::Color Knob = Engine::Color::FromHex(0xFFFDF8);
inline constexpr Engine::Color Speed = Engine::Color::FromHex(0x4A90D9);
inline constexpr Engine::Color Capacity = Engine::Color::FromHex(0xE8973A);
inline constexpr Engine::Color Hire = Engine::Color::FromHex(0x5DBB4A);
inline constexpr Engine::Color Music = Engine::Color::FromHex(0x9B6BD6);
inline constexpr Engine::Color Sound = Engine::Color::FromHex(0x4A90D9);
inline constexpr Engine::Color Vibration = Engine::Color::FromHex(0xE5533D);
}  // namespace Palette

/// Registers the level pip (a rounded bar with a shine, tinted by its Image) under
/// LevelSlotTemplateName unless a template already has that name.
const Engine::Template& RegisterLevelSlotTemplate(Engine::TemplateRegistry& templates);

/// Makes button shrink while pressed. With visual, only that node shrinks, so tweens the game runs
/// on the button itself (popping it in or out) are not cut short by the feedback.
ControlScaleOnClick& AddPressFeedback(Engine::Button& button, Engine::Transform* visual = nullptr);

/// A raised face over element's whole rect: a darker lip below a rounded face. Returns the face.
Engine::Image& AddRaisedFace(Engine::RectTransform& element, Engine::Color face, Engine::Color lip);

/// A gold coin centred at position from anchor of parent, size across.
Engine::RectTransform& AddCoinIcon(Engine::RectTransform& parent, Engine::Vector2 anchor, Engine::Vector2 position,
                                   float size);

/// A round badge of colour with a white symbol.
Engine::RectTransform& AddBadge(Engine::RectTransform& parent, Engine::Vector2 anchor, Engine::Vector2 position,
                                float size, Engine::Color color, std::string_view symbol);

/// A rounded card across panel (width less the margins), top edge topFromPanelTop below the
/// panel's top, height tall.
Engine::RectTransform& AddCard(Engine::RectTransform& panel, std::string name, float topFromPanelTop, float height);

/// A raised button with a bold label, a Button on its root and press feedback on its visual
/// (a child holding the faces and the label).
struct FaceButton {
  Engine::RectTransform* root = nullptr;
  Engine::RectTransform* visual = nullptr;
  Engine::Button* button = nullptr;
  Engine::Image* face = nullptr;
  Engine::Text* label = nullptr;
};
FaceButton AddFaceButton(Engine::RectTransform& parent, std::string name, std::string_view label,
                         Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size, Engine::Color face,
                         Engine::Color lip, float fontSize);

/// A modal popup's frame under the popup layer: the full-screen root (where the popup component
/// goes), the dimmed background, the centred panel (scaled down to fit narrow windows) with its
/// title and a close button that shrinks while pressed.
struct ModalFrame {
  Engine::RectTransform* root = nullptr;
  Engine::RectTransform* panel = nullptr;
  Engine::Button* closeButton = nullptr;
};
ModalFrame AddModalFrame(Engine::RectTransform& layerRoot, std::string name, Engine::Vector2 panelSize,
                         std::string_view title);

/// Top edge of the first row below a panel's title banner. [reference pixels from the top]
inline constexpr float FirstRowTop = 190.0f;
/// Margin between a card and the panel's sides. [reference pixels]
inline constexpr float CardMargin = 40.0f;

}  // namespace OfficeWidgets
}  // namespace Tavrin
