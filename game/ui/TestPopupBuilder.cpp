/*
 * Lays out the developer panel from the top down: a modal frame, a card of label and value lines,
 * then the buttons in two columns. Each table entry pairs a caption with the address of a
 * PopupTest field, and the loops store the widget they make through that address. The panel's
 * height is worked out from the row counts, not from the tables.
 */
#include "game/ui/TestPopupBuilder.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/ui/OfficeWidgets.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/PopupTest.h"

namespace Tavrin {

namespace {

using namespace OfficeWidgets;

constexpr float PanelWidth = 960.0f;
constexpr float LineHeight = 70.0f;
// Also the length of the lines array: raising it without adding an entry would leave a null
// pointer for the loop to write through.
constexpr int32_t Lines = 5;
// 5 * 70 + 40 = 390, which leaves 20 above and 20 below the lines.
constexpr float ValuesHeight = Lines * LineHeight + 40.0f;
constexpr Engine::Vector2 ButtonSize{400.0f, 110.0f};
constexpr float ButtonRow = 135.0f;  ///< Distance between button rows.
// Seven buttons in two columns fill four rows, the last one half; a ninth button needs this raised
// to 5.
constexpr int32_t ButtonRows = 4;

}  // namespace

PopupTest& BuildTestPopup(Engine::RectTransform& layerRoot) {
  const float buttonsTop = FirstRowTop + ValuesHeight + 40.0f;
  const float height = buttonsTop + ButtonRows * ButtonRow + 30.0f;
  const ModalFrame frame = AddModalFrame(layerRoot, "PopupTest", {PanelWidth, height}, "Test Panel");
  auto& popup = frame.root->GetGameObject().AddComponent<PopupTest>();
  popup.key = std::string(Const::Popup::Test);
  popup.closeBtn = frame.closeButton;

  Engine::RectTransform& values = AddCard(*frame.panel, "Values", FirstRowTop, ValuesHeight);
  const std::array<std::pair<std::string_view, Engine::Ref<Engine::Text>*>, Lines> lines{{
      {"Player speed", &popup.playerSpeed},
      {"Player stack", &popup.playerStack},
      {"Staff level", &popup.aiLevel},
      {"Staff speed", &popup.aiSpeed},
      {"Staff stack", &popup.aiStack},
  }};
  for (size_t i = 0; i < lines.size(); ++i) {
    // The middle of the line, measured down from the card's top: -55 for the first, -335 for the
    // fifth.
    const float y = -20.0f - LineHeight * (static_cast<float>(i) + 0.5f);
    PopupStyle::AddLabel(values, std::string(lines[i].first), lines[i].first, 44.0f, Palette::SubText, {0.0f, 1.0f},
                         {40.0f + 250.0f, y}, {500.0f, LineHeight}, Engine::TextAlignment::MiddleLeft);
    *lines[i].second =
        &PopupStyle::AddLabel(values, "Value", "-", 48.0f, Palette::CardText, {1.0f, 1.0f}, {-40.0f - 150.0f, y},
                              {300.0f, LineHeight}, Engine::TextAlignment::MiddleRight);
    (*lines[i].second)->SetBold(true);
  }

  const std::array<std::pair<std::string_view, Engine::Ref<Engine::Button>*>, 7> buttons{{
      {"Hire Staff", &popup.hireStaff},
      {"Hire Vendor", &popup.hireVendor},
      {"AI Level Up", &popup.aiLevelUp},
      {"Player Level Up", &popup.playerLevelUp},
      {"Reset Player", &popup.playerStatResetButton},
      {"Reset AI", &popup.aiStatResetButton},
      {"Undo Table", &popup.undoTable},
  }};
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Even entries go left and odd ones right; buttons 400 wide at -215 and 215 leave a gap of 30.
    const float column = i % 2 == 0 ? -215.0f : 215.0f;
    // i / 2 is a whole division, so entries 0 and 1 share row 0 and entry 6 lands in row 3.
    const float y = -buttonsTop - ButtonRow * (static_cast<float>(i / 2) + 0.5f);
    // The colours follow the caption's first word, so renaming a button can change its look.
    const bool resets = buttons[i].first.starts_with("Reset") || buttons[i].first.starts_with("Undo");
    *buttons[i].second = AddFaceButton(*frame.panel, std::string(buttons[i].first), buttons[i].first, {0.5f, 1.0f},
                                       {column, y}, ButtonSize, resets ? Palette::HereFace : Palette::EnterFace,
                                       resets ? Palette::HereLip : Palette::EnterLip, 40.0f)
                             .button;
  }
  return popup;
}

}  // namespace Tavrin
