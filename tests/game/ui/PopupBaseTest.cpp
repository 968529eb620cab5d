/*
 * Checks how a popup binds its buttons and how it closes when forced to. AddOnClickListenerSafely
 * gives a button a click sound and an action, and replaces what an earlier call bound; with a
 * third argument of true it also registers the action as the popup's close action, which
 * ForceClose then runs. The sound test needs its audio services and sound table before the popup
 * is built, while the others run without a sound manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/audio/SoundResourceTable.h"
#include "game/data/Const.h"
#include "game/shell/GlobalManagerTable.h"
#include "tests/game/ui/PopupFixture.h"
#include "tests/support/LogCapture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;
using Engine::Testing::LogCapture;

namespace {

class PopupBaseTest : public PopupFixture {
 protected:
  /// A button of its own on the popup canvas, at the screen's centre.
  Engine::Button& AddButton() { return *PopupStyle::AddBuyButton(*layer.root, "Buy", Engine::Vector2::Zero()).button; }
  // Calls the button's handler directly with a default event, so no hit test takes part and it
  // does not matter what lies over the button.
  void Click(Engine::Button& button) { button.OnPointerClick({}); }
};

TEST_F(PopupBaseTest, RebindingAButtonOnEveryOpeningNeverStacksListeners) {
  Build({{"Setting", true}});
  for (int32_t opening = 0; opening < 3; ++opening) {
    Controller().OpenPopup("Setting");
    Controller().ClosePopup("Setting");
  }
  // The fourth opening, and so the fourth binding of the same button. If bindings piled up there
  // would be 8 listeners here instead of 2.
  Controller().OpenPopup("Setting");
  Engine::Button& close = *modal[0]->closeBtn;
  EXPECT_EQ(close.OnClick().ListenerCount(), 2u);  // The click sound and the action.
  Click(close);
  EXPECT_EQ(modal[0]->closeActions, 1);
}

TEST_F(PopupBaseTest, ABoundButtonRunsItsActionEvenWithoutASoundManager) {
  Build({{"Setting", false}});
  Engine::Button& button = AddButton();
  int32_t clicks = 0;
  // Starts before the binding, so an error logged while binding is caught as well as one from the
  // click.
  LogCapture log;
  modal[0]->AddOnClickListenerSafely(button, [&clicks] { ++clicks; });
  Click(button);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_FALSE(modal[0]->HasCloseCallBack());  // Not a close button.
}

TEST_F(PopupBaseTest, AClickPlaysTheButtonSoundOnceHoweverOftenTheButtonWasBound) {
  auto backendOwner = std::make_unique<Engine::HeadlessAudioBackend>(world.App().GetClock());
  // Taken before the pointer is moved into the services. The backend itself stays where it is, so
  // the reference remains valid for the checks at the end.
  Engine::HeadlessAudioBackend& backend = *backendOwner;
  world.App().Services().Set<Engine::AudioBackend>(std::move(backendOwner));
  // Both services are in place before the sound manager is created, so it finds them however early
  // it looks.
  world.App().Services().Set<Engine::PrefsStore>(std::make_unique<Engine::MemoryPrefsStore>());
  // 800 samples at 8000 per second on one channel make a clip of 0.1 s.
  const std::vector<int16_t> silence(800, 0);
  auto clip = backend.CreateClip(std::string(Const::Sound::Button3), silence, 8000, 1);
  ASSERT_TRUE(clip) << clip.error;
  world.Create("Sound").AddComponent<Manager::GlobalSoundManager>();
  auto& table = world.Create("Sounds").AddComponent<SoundResourceTable>();
  table.soundFolderArray = {"Main"};
  table.sfxResources = {{std::string(Const::Sound::Button3), clip.clip}};
  Build({{"Setting", false}});

  Engine::Button& button = AddButton();
  int32_t clicks = 0;
  for (int32_t bind = 0; bind < 3; ++bind) modal[0]->AddOnClickListenerSafely(button, [&clicks] { ++clicks; });
  Click(button);
  EXPECT_EQ(clicks, 1);
  // No popup is opened in this test, so the click is the one thing that should play a sound.
  EXPECT_EQ(backend.PlayCount(), 1);
  // Asked without a step after the click, so the 0.1 s clip has had no time to run out.
  EXPECT_TRUE(GlobalManagerTable::GlobalSoundManager()->IsPlayingSFX(Const::Sound::Button3));
}

struct ForceCloseCase {
  const char* name;
  bool registerCloseAction;
  bool actionClosesAtOnce;
  bool expectedResult;  ///< The popup is still closing itself.
  bool expectedParamKept;
};

// PopupBaseTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ForceCloseTest : public PopupBaseTest, public ::testing::WithParamInterface<ForceCloseCase> {};

TEST_P(ForceCloseTest, RunsTheCloseActionAndSaysWhetherThePopupIsStillClosingItself) {
  const ForceCloseCase& test = GetParam();
  Build({{"Setting", false}});
  ModalPopup& popup = *modal[0];
  // Opened with a parameter, since otherwise GetParam() would be null in every case and could not
  // show whether it was kept.
  Controller().OpenPopup("Setting", std::make_shared<PopupToastaParam>("x", 1.0f));
  int32_t actions = 0;
  if (test.registerCloseAction) {
    popup.AddOnClickListenerSafely(
        AddButton(),
        [&] {
          ++actions;
          // Closing inside the action finishes the popup before ForceClose returns, so the result
          // is false and the parameter is gone. Without this call the popup is still closing: the
          // result is true and the parameter stays.
          if (test.actionClosesAtOnce) popup.Close();
        },
        true);
  }
  EXPECT_EQ(popup.ForceClose(), test.expectedResult);
  // Checked without a step in between: ForceClose must run the action itself, not leave it for a
  // later frame.
  EXPECT_EQ(actions, test.registerCloseAction ? 1 : 0);
  EXPECT_EQ(popup.GetParam() != nullptr, test.expectedParamKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForceCloseTest,
                         ::testing::Values(ForceCloseCase{"NoCloseAction", false, false, false, false},
                                           ForceCloseCase{"AnimatedCloseAction", true, false, true, true},
                                           ForceCloseCase{"CloseActionThatClosesAtOnce", true, true, false, false}),
                         [](const ::testing::TestParamInfo<ForceCloseCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters and digits.
                           return std::string(info.param.name);
                         });

}  // namespace
