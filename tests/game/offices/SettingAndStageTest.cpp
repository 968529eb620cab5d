// The settings popup (switches that store and re-apply, the developer's money buttons), the
// stage popup (slots by state, buying, toasts, entering) and the closing of every modal popup.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/audio/HapticManager.h"
#include "game/data/Const.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupStage.h"
#include "tests/game/offices/OfficeWorld.h"

namespace Tavrin::Testing {
namespace {

// Shown on screen: the popup is open, so active in the hierarchy.
bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
// Handles references to components; the overload above takes references to game objects. An empty
// reference counts as not shown in both.
template <typename T>
bool Shown(const Engine::Ref<T>& control) {
  return control && control->GetGameObject().ActiveInHierarchy();
}

/// What a toggle's look says: "on", "off" or "mixed".
std::string Look(const CustomToggle& toggle) {
  // Exactly one of the two faces should be visible, so both or neither gives "mixed", which
  // matches no expectation.
  if (Shown(toggle.on) == Shown(toggle.off)) return "mixed";
  return Shown(toggle.on) ? "on" : "off";
}

// The lambdas in the cases below stand outside the fixture and cannot reach its protected members,
// so they work through these references.
struct Settings {
  Manager::GlobalSoundManager& sound;
  HapticManager& haptic;
  Engine::RecordingHaptics& haptics;
};

struct ToggleCase {
  const char* name;
  // A pointer to member, because the popup does not exist yet when the cases are created; the test
  // binds it to the built popup with ->*.
  CustomToggle PopupSetting::*toggle;
  std::function<void(Settings&)> switchOff;
  /// The setting is on, as the manager (and the store) keep it.
  std::function<bool(Settings&)> isOn;
};

class SettingToggleTest : public OfficeWorld, public ::testing::WithParamInterface<ToggleCase> {
 protected:
  // Dereferences pointers that BuildStage fills, so call it only afterwards.
  Settings Managers() { return {*sound, *haptic, *haptics}; }
};

// Starts from a setting switched off through its manager, not through the popup, then taps twice.
// Each step compares the toggle's look with what the manager reports, so the two cannot drift
// apart unnoticed.
TEST_P(SettingToggleTest, OpeningWithTheSettingOffShowsItOffAndATapTurnsItOn) {
  const ToggleCase& c = GetParam();
  BuildStage();
  Settings managers = Managers();
  c.switchOff(managers);
  Open(Const::Popup::Setting);
  CustomToggle& toggle = popups.setting->*c.toggle;

  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(Look(toggle), "off");
  // Opening re-applies the stored settings, which must not turn a disabled one back on.
  EXPECT_FALSE(c.isOn(managers)) << "opening keeps it off";

  Tap(toggle.onoffButton);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(Look(toggle), "on");
  EXPECT_TRUE(c.isOn(managers));

  Tap(toggle.onoffButton);
  EXPECT_EQ(Look(toggle), "off");
  EXPECT_FALSE(c.isOn(managers));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SettingToggleTest,
    ::testing::Values(
        ToggleCase{"Music", &PopupSetting::bgmToggle, [](Settings& s) { s.sound.ChangeBGMVolume(0.0f); },
                   [](Settings& s) { return s.sound.StoredVolumeBGM() == s.sound.maxVolumeBGM && s.sound.IsOnBGM(); }},
        ToggleCase{"Sound", &PopupSetting::sfxToggle, [](Settings& s) { s.sound.ChangeSFXVolume(0.0f); },
                   [](Settings& s) { return s.sound.StoredVolumeSFX() == s.sound.maxVolumeSFX && s.sound.IsOnSFX(); }},
        ToggleCase{"Vibration", &PopupSetting::hapticToggle, [](Settings& s) { s.haptic.SetActiveHaptic(false); },
                   [](Settings& s) {
                     // Clearing first discards vibrations recorded earlier, so a non-empty record
                     // can only come from the call on the next line.
                     s.haptics.Clear();
                     s.haptic.Vibrate();
                     return s.haptic.IsOnHaptic() && !s.haptics.Played().empty();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

class SettingPopupTest : public OfficeWorld {};

TEST_F(SettingPopupTest, OpeningReappliesTheStoredVolumesAtFullStrength) {
  BuildStage();
  // The stored 0.3 differs from both zero and the maximum of 0.8. Opening therefore has to raise
  // it to 0.8 rather than merely keep it.
  sound->maxVolumeBGM = 0.8f;
  sound->ChangeBGMVolume(0.3f);
  Open(Const::Popup::Setting);

  EXPECT_EQ(Look(popups.setting->bgmToggle), "on");
  EXPECT_FLOAT_EQ(sound->StoredVolumeBGM(), 0.8f);
  // Reads the store directly; the fallback of -1 makes a key that was never written fail the
  // check.
  EXPECT_FLOAT_EQ(prefs->GetFloat(Manager::GlobalSoundManager::KeyVolumeBGM, -1.0f), 0.8f);
}

TEST_F(SettingPopupTest, TheMoneyButtonsExistOnlyForDevelopers) {
  BuildStage();
  EXPECT_FALSE(popups.setting->add_hundred_button);
  EXPECT_FALSE(popups.setting->add_thousand_button);
}

TEST_F(SettingPopupTest, InDeveloperModeTheMoneyButtonsAddTheirAmounts) {
  developerMode = true;
  BuildStage();
  // Starting from 5 rather than 0 shows that the buttons add to the balance: 5, 105, 1105.
  SetMoney(5);
  Open(Const::Popup::Setting);

  Tap(popups.setting->add_hundred_button);
  EXPECT_EQ(Money(), 105);
  Tap(popups.setting->add_thousand_button);
  EXPECT_EQ(Money(), 1105);
}

// Slots of the fixture: 0 (free), 1 (500), 2 (1000), 3 (coming soon). The scene list has two
// stages, so stage 2 can be bought but not entered.
struct SlotCase {
  int32_t current;
  // The highest stage opened so far; the slots below it count as opened too.
  int32_t opened;
  std::vector<std::string> shows;  ///< Per slot: here, buy, enter or soon.
};

class StageSlotStateTest : public OfficeWorld, public ::testing::WithParamInterface<SlotCase> {};

// Names the controls a slot shows, joined with "+". Two states showing at once would read
// "here+buy" and match no expected value, so an overlap is caught as well as a missing control.
std::string Controls(const StageSlot& slot) {
  std::string shown;
  const auto add = [&shown](bool on, const char* name) {
    if (!on) return;
    if (!shown.empty()) shown += "+";
    shown += name;
  };
  add(Shown(slot.hereButton), "here");
  add(Shown(slot.openButton) && Shown(slot.openPriceText), "buy");
  // True when only one of the buy button and its price is visible, a state that no slot should be
  // in.
  add(Shown(slot.openButton) != Shown(slot.openPriceText), "half-buy");
  add(Shown(slot.buttonEnter), "enter");
  add(Shown(slot.updateSoonButton), "soon");
  return shown;
}

TEST_P(StageSlotStateTest, EachSlotShowsTheControlsOfItsState) {
  const SlotCase& c = GetParam();
  curStageIndex = c.current;
  BuildStage();
  // The progress is changed before the popup opens because opening is what brings the slots up to
  // date.
  global->StageData().UpdateOpenedStageIndex(c.opened);
  Open(Const::Popup::Stage);

  std::vector<std::string> shows;
  for (const StageSlot& slot : popups.stage->stageSlots) shows.push_back(Controls(slot));
  EXPECT_EQ(shows, c.shows);
  // Checked in each case, including the one where slot 2 offers entering and its price is not on
  // show.
  EXPECT_EQ(popups.stage->stageSlots[2].openPriceText->GetText(), "1000");
}

// The stage being played shows "here" even when the opened index is lower, as in {1, 0}. In {1, 3}
// the opened index reaches slot 3, yet that slot still shows "soon".
INSTANTIATE_TEST_SUITE_P(States, StageSlotStateTest,
                         ::testing::Values(SlotCase{0, 0, {"here", "buy", "buy", "soon"}},
                                           SlotCase{0, 1, {"here", "enter", "buy", "soon"}},
                                           SlotCase{1, 3, {"enter", "here", "enter", "soon"}},
                                           SlotCase{1, 0, {"enter", "here", "buy", "soon"}}),
                         [](const auto& info) {
                           return "InStage" + std::to_string(info.param.current) + "Opened" +
                                  std::to_string(info.param.opened);
                         });

class StagePopupTest : public OfficeWorld {
 protected:
  // Returns the live slot, so checks made after a tap see its new state. The popup must already be
  // built.
  StageSlot& Slot(size_t index) { return popups.stage->stageSlots[index]; }
};

TEST_F(StagePopupTest, EachSlotShowsItsStagesNameUnderTheTitle) {
  // The caption has to be in the layout before BuildStage, which builds the slots from it.
  stageLayout.stages[0].caption = "The chocolate store";
  BuildStage();
  Open(Const::Popup::Stage);
  std::vector<std::string> captions;
  for (const Engine::Text* text : popups.stage->GetGameObject().GetComponentsInChildren<Engine::Text>(true)) {
    if (text->GetGameObject().Name() == "Caption") captions.push_back(text->GetText());
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"The chocolate store", "", "", "On its way"}));
}

TEST_F(StagePopupTest, BuyingWithTooLittleMoneyShowsTheToastAndChangesNothing) {
  BuildStage();
  // One less than the price of 1000, the largest balance that must still be refused.
  SetMoney(999);
  Open(Const::Popup::Stage);

  Tap(Slot(2).openButton);
  EXPECT_EQ(ToastText(), "Not enough Money!");
  EXPECT_EQ(Money(), 999);
  EXPECT_EQ(global->StageData().OpenedStageIndex(), 0);
  EXPECT_EQ(Controls(Slot(2)), "buy");
}

// Buying slot 2 moves the opened index straight from 0 to 2, passing over stage 1, which then
// becomes enterable without being bought. Slot 1 is checked after the popup is opened again, which
// refreshes the slots.
TEST_F(StagePopupTest, BuyingWithExactlyThePriceLeavesNothingAndSwapsBuyForEnter) {
  BuildStage();
  SetMoney(1000);
  Open(Const::Popup::Stage);

  Tap(Slot(2).openButton);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(global->StageData().OpenedStageIndex(), 2);
  // Right after the tap only the enter button is checked. That it stands alone and at full scale
  // is checked once the swap has had 0.4 seconds to finish.
  EXPECT_TRUE(Shown(Slot(2).buttonEnter));
  world.StepSeconds(0.4f);
  EXPECT_EQ(Controls(Slot(2)), "enter");
  EXPECT_EQ(Slot(2).buttonEnter->GetTransform().LocalScale(), Engine::Vector3::One());

  // Every slot up to the bought one can be entered from then on.
  popups.stage->Open(nullptr);
  EXPECT_EQ(Controls(Slot(1)), "enter");
}

TEST_F(StagePopupTest, TheHereAndComingSoonButtonsShowTheirToasts) {
  BuildStage();
  Open(Const::Popup::Stage);

  Tap(Slot(0).hereButton);
  EXPECT_EQ(ToastText(), "You are here!");
  DismissToast();
  Tap(Slot(3).updateSoonButton);
  EXPECT_EQ(ToastText(), "Coming soon!");
}

// Buying stage 2 succeeds, but the scene list has entries 0 and 1 only. Entering must therefore be
// refused with an error, and the current stage must stay 0.
TEST_F(StagePopupTest, EnteringAStageOutsideTheSceneListDoesNothingButLogAnError) {
  BuildStage();
  SetMoney(1000);
  Open(Const::Popup::Stage);
  Tap(Slot(2).openButton);
  // Waits for the swap from buy to enter, so that the next tap meets the finished button.
  world.StepSeconds(0.4f);

  Tap(Slot(2).buttonEnter);
  EXPECT_TRUE(log.HasError("There is no stage 2"));
  EXPECT_EQ(global->CurStageIndex(), 0);
}

struct CloseCase {
  std::string_view key;
};

class PopupClosingTest : public OfficeWorld, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PopupClosingTest, TouchingTheBackgroundPlaysTheScaleOutThenCloses) {
  developerMode = true;
  BuildStage();
  Open(GetParam().key);

  Tap(*layer.controller);  // The canvas's middle is on the panel: nothing happens.
  EXPECT_TRUE(IsOpen(GetParam().key));
  // Half the width of the 540 pixel screen and 12 pixels from its edge, which is outside the panel
  // and so hits the background.
  Events().PointerDown(0, {270.0f, 12.0f});
  Events().PointerUp(0, {270.0f, 12.0f});
  world.Step();
  EXPECT_TRUE(IsOpen(GetParam().key)) << "it closes when its tween ends";
  world.StepSeconds(0.4f);
  EXPECT_FALSE(IsOpen(GetParam().key));
  // Also rules out that closing this popup leaves another one open.
  EXPECT_FALSE(layer.controller->IsOpenAnyPopup());
}

// The popup keys double as test names, so a key added here may contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Popups, PopupClosingTest,
                         ::testing::Values(CloseCase{Const::Popup::UpgradePlayer},
                                           CloseCase{Const::Popup::UpgradeStaff}, CloseCase{Const::Popup::Setting},
                                           CloseCase{Const::Popup::Stage}),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace Tavrin::Testing
