/*
 * Assembles the two office popups and the pads that open them, entirely in code. Each popup
 * builder creates a modal frame sized for its number of rows, adds the popup component and lets
 * BuildRow create each card and write the resulting objects into the row's fields. The rows hold
 * no prices or levels yet; Init supplies them and picks which button face shows. The pad builder
 * works apart from this and is linked to the popups only through the office type, which
 * OfficeFootHold turns into a popup key.
 */
#include "game/ui/OfficePopupBuilders.h"

#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/floor/FloorBuilders.h"
#include "game/ui/ControlScaleOnClick.h"
#include "game/ui/OfficeFootHold.h"
#include "game/ui/OfficeWidgets.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/PopupUpgradePlayer.h"
#include "game/ui/PopupUpgradeStaff.h"
#include "game/ui/RowLayout.h"

namespace Tavrin {

namespace {

using namespace OfficeWidgets;

// Anchors as fractions of the parent: x is 0 at its left edge and 1 at its right, and y 0.5 is the
// middle.
constexpr Engine::Vector2 Middle{0.5f, 0.5f};
constexpr Engine::Vector2 LeftMiddle{0.0f, 0.5f};
constexpr Engine::Vector2 RightMiddle{1.0f, 0.5f};
constexpr float PanelWidth = 960.0f;
constexpr float RowHeight = 220.0f;
constexpr float RowGap = 24.0f;
constexpr float PanelBottom = 50.0f;  ///< Room under the last row.
constexpr float BadgeSize = 140.0f;
constexpr float TextLeft = 215.0f;  ///< Where the row's name and pips start.
constexpr float TextWidth = 360.0f;
constexpr Engine::Vector2 BuySize{260.0f, 140.0f};
constexpr float BuyRight = 40.0f;  ///< Gap between the buy button and the card's right edge.
constexpr float PipSpacing = 10.0f;

struct RowLook {
  std::string_view name;
  std::string_view symbol;
  Engine::Color color;
};

float PanelHeight(int32_t rows) {
  // Two rows need FirstRowTop + 2 × 220 + 1 × 24 + 50, that is FirstRowTop + 514; three need
  // FirstRowTop + 758.
  return FirstRowTop + static_cast<float>(rows) * RowHeight + static_cast<float>(rows - 1) * RowGap + PanelBottom;
}

/// One state face of the buy button: a raised face over the whole button.
Engine::RectTransform& AddStateFace(Engine::RectTransform& buyRoot, std::string name, Engine::Color face,
                                    Engine::Color lip) {
  Engine::RectTransform& state = PopupStyle::AddElement(buyRoot.GetScene(), std::move(name), buyRoot.GetTransform(),
                                                        Middle, Engine::Vector2::Zero(), BuySize);
  AddRaisedFace(state, face, lip);
  return state;
}

/// A row card on panel: badge, name, pip slot and the buy button with its three faces. Fills the
/// row's authored fields; withCover adds the "Hire first" face as blindobject.
void BuildRow(HROfficUI& row, Engine::RectTransform& panel, int32_t position, UpgradeType type, const RowLook& look,
              bool withCover) {
  Engine::Scene& scene = panel.GetScene();
  // Rows step by 244, so position 2 starts 488 below FirstRowTop and ends at 708, which leaves the
  // 50 of PanelBottom in a three-row panel.
  const float top = FirstRowTop + static_cast<float>(position) * (RowHeight + RowGap);
  Engine::RectTransform& card = AddCard(panel, std::string("Row").append(ToString(type)), top, RowHeight);

  AddBadge(card, LeftMiddle, {CardMargin + BadgeSize * 0.5f, 0.0f}, BadgeSize, look.color, look.symbol);
  // The offset places the centre, so half the width is added: 215 + 180 = 395 makes the text area
  // start 215 from the card's left edge.
  PopupStyle::AddLabel(card, "Name", look.name, 50.0f, Palette::CardText, LeftMiddle,
                       {TextLeft + TextWidth * 0.5f, 42.0f}, {TextWidth, 70.0f}, Engine::TextAlignment::MiddleLeft)
      .SetBold(true);
  Engine::RectTransform& pips = PopupStyle::AddElement(scene, "LevelSlot", card.GetTransform(), LeftMiddle,
                                                       {TextLeft + TextWidth * 0.5f, -40.0f}, {TextWidth, 50.0f});
  pips.GetGameObject().AddComponent<RowLayout>().spacing = PipSpacing;

  // Anchored at the right edge, so the offset is negative: -40 - 130 = -170 puts the button
  // between 300 and 40 from that edge.
  Engine::RectTransform& buy = PopupStyle::AddElement(scene, "BuyButton", card.GetTransform(), RightMiddle,
                                                      {-BuyRight - BuySize.x * 0.5f, 0.0f}, BuySize);
  Engine::Button& button = buy.GetGameObject().AddComponent<Engine::Button>();
  // The faces hang under this child, so the press feedback can scale it while the button's own
  // rectangle keeps its size.
  Engine::RectTransform& visual =
      PopupStyle::AddElement(scene, "Visual", buy.GetTransform(), Middle, Engine::Vector2::Zero(), BuySize);
  AddPressFeedback(button, &visual.GetTransform());

  Engine::RectTransform& buyFace =
      AddStateFace(visual, "LevelUp", PopupStyle::Palette::BuyFace, PopupStyle::Palette::BuyLip);
  AddCoinIcon(buyFace, LeftMiddle, {58.0f, 2.0f}, 68.0f);
  Engine::Text& price = PopupStyle::AddLabel(buyFace, "Price", "0", 56.0f, PopupStyle::Palette::ButtonText, Middle,
                                             {38.0f, 2.0f}, {160.0f, BuySize.y});
  price.SetBold(true);

  Engine::RectTransform& maxFace = AddStateFace(visual, "Max", Palette::MaxFace, Palette::MaxLip);
  PopupStyle::AddLabel(maxFace, "Label", "MAX", 60.0f, PopupStyle::Palette::ButtonText, Middle, {0.0f, 2.0f}, BuySize)
      .SetBold(true);
  // Hidden until ShowTopLevel brings it up, at Init or after a purchase.
  maxFace.GetGameObject().SetActive(false);

  row.type = type;
  row.button = &button;
  row.text = &price;
  row.levelSlot = pips.GetGameObject();
  row.levelUpObject = buyFace.GetGameObject();
  row.maxObject = maxFace.GetGameObject();
  // The cover is a third face in the same place; Init shows it, and hides the buy face, while no
  // production staff is hired.
  if (withCover) {
    Engine::RectTransform& cover = AddStateFace(visual, "Blind", Palette::LockedFace, Palette::LockedLip);
    PopupStyle::AddLabel(cover, "Label", "Hire first", 42.0f, PopupStyle::Palette::ButtonText, Middle, {0.0f, 2.0f},
                         BuySize)
        .SetBold(true);
    row.blindobject = cover.GetGameObject();
    cover.GetGameObject().SetActive(false);
  }
}

constexpr RowLook SpeedLook{"Move Speed", "\u26A1", Palette::Speed};
constexpr RowLook CapacityLook{"Capacity", "\u271A", Palette::Capacity};
constexpr RowLook HireLook{"Hire Staff", "\u263A", Palette::Hire};

}  // namespace

PopupUpgradePlayer& BuildPlayerOfficePopup(Engine::RectTransform& layerRoot) {
  const ModalFrame frame =
      AddModalFrame(layerRoot, "PopupUpgradePlayer", {PanelWidth, PanelHeight(2)}, "Player Office");
  auto& popup = frame.root->GetGameObject().AddComponent<PopupUpgradePlayer>();
  // The same key that OfficeFootHold passes to OpenPopup.
  popup.key = std::string(Const::Popup::UpgradePlayer);
  popup.closeBtn = frame.closeButton;
  popup.doScaleObjList.emplace_back(frame.panel->GetGameObject());
  // Positions run from 0 without gaps, and their number must match the count given to PanelHeight,
  // or the rows won't fit the panel.
  BuildRow(popup.upgradeMoveSpeed, *frame.panel, 0, UpgradeType::MoveSpeed, SpeedLook, false);
  BuildRow(popup.upgradeCapacity, *frame.panel, 1, UpgradeType::Capacity, CapacityLook, false);
  return popup;
}

PopupUpgradeStaff& BuildStaffOfficePopup(Engine::RectTransform& layerRoot) {
  const ModalFrame frame = AddModalFrame(layerRoot, "PopupUpgradeStaff", {PanelWidth, PanelHeight(3)}, "Staff Office");
  auto& popup = frame.root->GetGameObject().AddComponent<PopupUpgradeStaff>();
  popup.key = std::string(Const::Popup::UpgradeStaff);
  popup.closeBtn = frame.closeButton;
  popup.doScaleObjList.emplace_back(frame.panel->GetGameObject());
  // Hiring has no cover, since it is the step that makes the two rows below it usable.
  BuildRow(popup.hireEmployee, *frame.panel, 0, UpgradeType::Hire, HireLook, false);
  BuildRow(popup.upgradeMoveSpeed, *frame.panel, 1, UpgradeType::MoveSpeed, SpeedLook, true);
  BuildRow(popup.upgradeCapacity, *frame.panel, 2, UpgradeType::Capacity, CapacityLook, true);
  return popup;
}

OfficeFootHold& BuildOfficeFootHold(Engine::Scene& scene, const OfficeFootHoldLayout& layout,
                                    Engine::Transform* parent) {
  // The label is laid out in pixels and scaled to the world: 1.6 / 360 is about 0.0044 metres per
  // pixel, so under an unscaled parent its 360 by 108 pixels become 1.6 by 0.48 metres.
  constexpr float LabelPixels = 360.0f;
  constexpr float LabelMetres = 1.6f;
  Engine::Application& app = scene.App();
  // Paired with EndConstruction at the end, so an early return added in between must close the
  // block first.
  app.BeginConstruction();
  FootHoldLayout pad;
  pad.name = layout.name;
  pad.position = layout.position;
  pad.size = layout.size;
  pad.ignoreUpdate = true;  // Entering is all the pad does.
  // The ring takes the colour of the first row in the popup that the pad opens.
  pad.ringColor = layout.type == OfficeType::PlayerUpdgrade ? Palette::Speed : Palette::Hire;
  OfficeFootHold& office = BuildFootHold<OfficeFootHold>(scene, pad, parent);
  office.type = layout.type;

  Engine::RectTransform& label = Engine::RectTransform::Create(scene, "Label", &office.GetTransform());
  label.SetSizeDelta({LabelPixels, LabelPixels * 0.3f});
  label.GetTransform().SetLocalPosition({0.0f, 1.1f, 0.0f});
  // Set as a world rotation, unlike the local position above, so the label takes the layout's
  // angles however the pad's parent is turned.
  label.GetTransform().SetRotation(Engine::Quaternion::Euler(layout.labelEulerAngles));
  const float metresPerPixel = LabelMetres / LabelPixels;
  label.GetTransform().SetLocalScale({metresPerPixel, metresPerPixel, metresPerPixel});
  label.GetGameObject().AddComponent<Engine::Canvas>(Engine::CanvasRenderMode::WorldSpace);
  Engine::RectTransform& back = PopupStyle::AddStretched(scene, "Back", label.GetTransform());
  back.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::RoundedRectangle(40.0f),
                                                   Engine::Color(0.16f, 0.09f, 0.05f, 0.8f));
  PopupStyle::AddLabel(back, "Text", layout.type == OfficeType::PlayerUpdgrade ? "UPGRADE" : "STAFF", 64.0f,
                       Engine::Color::White(), Middle, Engine::Vector2::Zero(), {LabelPixels, LabelPixels * 0.3f})
      .SetBold(true);
  app.EndConstruction();
  return office;
}

}  // namespace Tavrin
