/*
 * Builds the settings and stage popups in code: a modal frame, a column of cards, and the widgets
 * on each card. Each builder works out the panel height from its row count first, because the
 * frame is created with its final size. It then adds the popup component to the frame's root and
 * stores the created buttons, labels and faces in that component's fields. Which of a slot's
 * buttons is visible is not decided here.
 */
#include "game/ui/SettingPopupBuilders.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/ui/OfficeWidgets.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupStage.h"
#include "game/ui/PopupStyle.h"

namespace Tavrin {

namespace {

using namespace OfficeWidgets;

constexpr Engine::Vector2 Middle{0.5f, 0.5f};
constexpr Engine::Vector2 LeftMiddle{0.0f, 0.5f};
constexpr Engine::Vector2 RightMiddle{1.0f, 0.5f};
// Space left below the last card, added once to the panel height.
constexpr float PanelBottom = 50.0f;

// Settings.
constexpr float SettingWidth = 860.0f;
constexpr float SettingRowHeight = 150.0f;
constexpr float SettingRowGap = 20.0f;
constexpr float SettingBadge = 110.0f;
constexpr Engine::Vector2 SwitchSize{220.0f, 100.0f};

// Stages.
constexpr float StageWidth = 960.0f;
constexpr float SlotHeight = 200.0f;
constexpr float SlotGap = 20.0f;
constexpr float ThumbSize = 150.0f;
constexpr Engine::Vector2 SlotButtonSize{280.0f, 130.0f};
// Taken by slot index and wrapped around, so a fifth slot gets the first colour again.
constexpr std::array<uint32_t, 4> StageColors{0x8A5A3C, 0xD96C8A, 0x4FA7A0, 0x6C7BD9};

// Top of a row counted from 0. In the settings popup a step is 150 + 20 = 170, so row 2 starts 340
// below FirstRowTop. Passing the row count gives the place after the last row, from which the
// builders derive the panel height.
float RowTop(int32_t row, float height, float gap) { return FirstRowTop + static_cast<float>(row) * (height + gap); }

/// One look of a switch: a pill with the knob on one side and its word on the other.
Engine::GameObject& AddSwitchFace(Engine::RectTransform& switchRoot, bool isOn) {
  Engine::Scene& scene = switchRoot.GetScene();
  Engine::RectTransform& face = PopupStyle::AddElement(scene, isOn ? "On" : "Off", switchRoot.GetTransform(), Middle,
                                                       Engine::Vector2::Zero(), SwitchSize);
  // A radius of half the height, 50, makes the ends full half circles.
  face.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::RoundedRectangle(SwitchSize.y * 0.5f),
                                                   isOn ? PopupStyle::Palette::BuyFace : Palette::SwitchOff);
  // 100 - 16 = 84, which leaves 8 pixels around the knob inside the pill.
  const float knob = SwitchSize.y - 16.0f;
  // (220 - 100) * 0.5 = 60 puts the knob's centre at +60 for on and -60 for off, concentric with
  // the rounded end on that side.
  const float knobX = (SwitchSize.x - SwitchSize.y) * 0.5f * (isOn ? 1.0f : -1.0f);
  PopupStyle::AddElement(scene, "Knob", face.GetTransform(), Middle, {knobX, 0.0f}, {knob, knob})
      .GetGameObject()
      .AddComponent<Engine::Image>(Engine::Sprite::Circle(), Palette::Knob);
  // The word goes to the side the knob leaves free: at x -51 for on and +51 for off.
  PopupStyle::AddLabel(face, "Word", isOn ? "ON" : "OFF", 40.0f, PopupStyle::Palette::ButtonText, Middle,
                       {-knobX * 0.85f, 2.0f}, {SwitchSize.x * 0.5f, SwitchSize.y})
      .SetBold(true);
  return face.GetGameObject();
}

// Builds one settings card and fills the toggle's button and two faces. Both faces lie on the same
// spot of the switch, so exactly one should be active at a time.
void BuildToggleRow(CustomToggle& toggle, Engine::RectTransform& panel, int32_t row, std::string_view name,
                    std::string_view symbol, Engine::Color color) {
  Engine::RectTransform& card =
      AddCard(panel, std::string("Row").append(name), RowTop(row, SettingRowHeight, SettingRowGap), SettingRowHeight);
  AddBadge(card, LeftMiddle, {CardMargin + SettingBadge * 0.5f - 10.0f, 0.0f}, SettingBadge, color, symbol);
  PopupStyle::AddLabel(card, "Name", name, 52.0f, Palette::CardText, LeftMiddle, {370.0f, 0.0f}, {360.0f, 80.0f},
                       Engine::TextAlignment::MiddleLeft)
      .SetBold(true);
  // Half the switch width plus 40 gives x = -150, so the switch's centre sits there and its right
  // edge ends 40 pixels inside the card.
  Engine::RectTransform& switchRoot = PopupStyle::AddElement(
      panel.GetScene(), "Switch", card.GetTransform(), RightMiddle, {-40.0f - SwitchSize.x * 0.5f, 0.0f}, SwitchSize);
  Engine::Button& button = switchRoot.GetGameObject().AddComponent<Engine::Button>();
  AddPressFeedback(button);
  toggle.onoffButton = &button;
  toggle.on = AddSwitchFace(switchRoot, true);
  toggle.off = AddSwitchFace(switchRoot, false);
  // The switch starts out showing its on face.
  toggle.off->SetActive(false);
}

// Builds one stage card and stores its widgets, price and coming-soon flag in the slot. The index
// sets the row, the thumbnail colour and the default title, so slots must be built in stage order.
void BuildSlot(StageSlot& slot, Engine::RectTransform& panel, int32_t index, const StageSlotLayout& layout) {
  Engine::Scene& scene = panel.GetScene();
  Engine::RectTransform& card =
      AddCard(panel, "Slot" + std::to_string(index), RowTop(index, SlotHeight, SlotGap), SlotHeight);
  // A coming-soon slot takes the locked colour whatever its index.
  const Engine::Color thumbColor =
      layout.isComingSoon ? Palette::LockedFace
                          : Engine::Color::FromHex(StageColors[static_cast<size_t>(index) % StageColors.size()]);
  Engine::RectTransform& thumb =
      PopupStyle::AddElement(scene, "Thumb", card.GetTransform(), LeftMiddle,
                             {CardMargin + ThumbSize * 0.5f - 10.0f, 0.0f}, {ThumbSize, ThumbSize});
  thumb.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::RoundedRectangle(30.0f), thumbColor);
  PopupStyle::AddLabel(thumb, "Number", layout.isComingSoon ? "?" : std::to_string(index + 1), 84.0f,
                       Engine::Color::White(), Middle, {0.0f, 2.0f}, {ThumbSize, ThumbSize})
      .SetBold(true);

  // The index counts from 0 but the shown number from 1: index 1 without a title reads "Stage 2".
  const std::string title = layout.title.empty() ? "Stage " + std::to_string(index + 1) : layout.title;
  PopupStyle::AddLabel(card, "Title", title, 50.0f, Palette::CardText, LeftMiddle, {385.0f, 28.0f}, {360.0f, 70.0f},
                       Engine::TextAlignment::MiddleLeft)
      .SetBold(true);
  // The stage's own caption; a slot without one shows none (a coming-soon one says so).
  const std::string caption = !layout.caption.empty() ? layout.caption : layout.isComingSoon ? "On its way" : "";
  PopupStyle::AddLabel(card, "Caption", caption, 34.0f, Palette::SubText, LeftMiddle, {385.0f, -34.0f}, {360.0f, 50.0f},
                       Engine::TextAlignment::MiddleLeft);

  // The here, open, enter and soon buttons all share this place, x = -180 from the right edge, so
  // they overlap while more than one is active.
  const Engine::Vector2 place{-40.0f - SlotButtonSize.x * 0.5f, 0.0f};
  slot.hereButton = AddFaceButton(card, "Here", "HERE", RightMiddle, place, SlotButtonSize, Palette::HereFace,
                                  Palette::HereLip, 52.0f)
                        .button;
  // Kept whole, unlike the other three buttons, because the coin needs its visual and the price
  // needs its label. The label starts empty; the slot receives it together with the numeric price.
  const FaceButton buy = AddFaceButton(card, "Open", "", RightMiddle, place, SlotButtonSize,
                                       PopupStyle::Palette::BuyFace, PopupStyle::Palette::BuyLip, 52.0f);
  AddCoinIcon(*buy.visual, LeftMiddle, {62.0f, 2.0f}, 68.0f);
  buy.label->GetGameObject().SetName("OpenPrice");
  // Moves the price right and limits it to 180 of the button's 280 pixels, leaving the left side
  // to the coin.
  buy.label->GetRectTransform()->SetAnchoredPosition({36.0f, 2.0f});
  buy.label->GetRectTransform()->SetSizeDelta({180.0f, SlotButtonSize.y});
  slot.openButton = buy.button;
  slot.openPriceText = buy.label;
  slot.buttonEnter = AddFaceButton(card, "Enter", "ENTER", RightMiddle, place, SlotButtonSize, Palette::EnterFace,
                                   Palette::EnterLip, 52.0f)
                         .button;
  slot.updateSoonButton = AddFaceButton(card, "Soon", "SOON", RightMiddle, place, SlotButtonSize, Palette::LockedFace,
                                        Palette::LockedLip, 52.0f)
                              .button;
  slot.openPrice = layout.openPrice;
  slot.isComingSoon = layout.isComingSoon;
}

}  // namespace

PopupSetting& BuildSettingPopup(Engine::RectTransform& layerRoot, bool withMoneyButtons) {
  const int32_t rows = withMoneyButtons ? 4 : 3;
  // RowTop counts a gap after the last row, which is taken off again. Three rows need FirstRowTop
  // + 510 - 20 + 50, and the fourth adds 170.
  const float height = RowTop(rows, SettingRowHeight, SettingRowGap) - SettingRowGap + PanelBottom;
  const ModalFrame frame = AddModalFrame(layerRoot, "PopupSetting", {SettingWidth, height}, "Settings");
  auto& popup = frame.root->GetGameObject().AddComponent<PopupSetting>();
  popup.key = std::string(Const::Popup::Setting);
  popup.closeBtn = frame.closeButton;
  popup.doScaleObjList.emplace_back(frame.panel->GetGameObject());
  BuildToggleRow(popup.bgmToggle, *frame.panel, 0, "Music", "\u266B", Palette::Music);
  BuildToggleRow(popup.sfxToggle, *frame.panel, 1, "Sound", "\u266A", Palette::Sound);
  BuildToggleRow(popup.hapticToggle, *frame.panel, 2, "Vibration", "\u224B", Palette::Vibration);
  // Without the money row, both money button fields are left as the component created them.
  if (withMoneyButtons) {
    Engine::RectTransform& card =
        AddCard(*frame.panel, "RowMoney", RowTop(3, SettingRowHeight, SettingRowGap), SettingRowHeight);
    const Engine::Vector2 size{300.0f, 110.0f};
    // Offsets of 170 either way with a width of 300 leave 40 pixels between the two buttons.
    popup.add_hundred_button = AddFaceButton(card, "AddHundred", "+100", Middle, {-170.0f, 4.0f}, size,
                                             PopupStyle::Palette::BuyFace, PopupStyle::Palette::BuyLip, 50.0f)
                                   .button;
    popup.add_thousand_button = AddFaceButton(card, "AddThousand", "+1000", Middle, {170.0f, 4.0f}, size,
                                              PopupStyle::Palette::BuyFace, PopupStyle::Palette::BuyLip, 50.0f)
                                    .button;
  }
  return popup;
}

PopupStage& BuildStagePopup(Engine::RectTransform& layerRoot, const StagePopupLayout& layout) {
  const auto count = static_cast<int32_t>(layout.stages.size());
  // With no stages there is no trailing gap to take off, so the height is FirstRowTop + 50; two
  // stages give FirstRowTop + 440 - 20 + 50.
  const float height = RowTop(count, SlotHeight, SlotGap) - (count > 0 ? SlotGap : 0.0f) + PanelBottom;
  const ModalFrame frame = AddModalFrame(layerRoot, "PopupStage", {StageWidth, height}, "Stages");
  auto& popup = frame.root->GetGameObject().AddComponent<PopupStage>();
  popup.key = std::string(Const::Popup::Stage);
  popup.closeBtn = frame.closeButton;
  popup.hereToastString = layout.hereToastString;
  popup.updateSoonToastString = layout.updateSoonToastString;
  popup.doScaleObjList.emplace_back(frame.panel->GetGameObject());
  for (int32_t i = 0; i < count; ++i) {
    // The reference is used just within this pass, since adding the next slot may move the earlier
    // ones in memory.
    StageSlot& slot = popup.stageSlots.emplace_back();
    BuildSlot(slot, *frame.panel, i, layout.stages[static_cast<size_t>(i)]);
  }
  return popup;
}

}  // namespace Tavrin
