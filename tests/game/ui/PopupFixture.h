#pragma once
// A stage-like popup layer for tests: a 540 x 960 screen (half the reference size), the popup
// canvas built by BuildPopupController and, in the same construction batch, modal popups made
// with the shared popup look, whose close button animates them closed as real dialogs do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupBuilders.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupStyle.h"
#include "tests/support/TestWorld.h"

namespace Tavrin::Testing {

/// A dialog that counts its calls. With a close button its close action starts a closing
/// animation of closeSeconds and closes the popup when it ends (0: closes at once).
class ModalPopup : public PopupBase {
 public:
  Engine::Ref<Engine::Button> closeBtn;
  float closeSeconds = 0.3f;
  int32_t opens = 0;
  int32_t closes = 0;
  int32_t closeActions = 0;

  void Open(Param openParam) override {
    PopupBase::Open(std::move(openParam));
    ++opens;
    if (Engine::Button* button = closeBtn.Get())
      AddOnClickListenerSafely(
          *button, [this] { OnClickClose(); }, true);
  }
  void Close() override {
    PopupBase::Close();
    ++closes;
  }

 private:
  void OnClickClose() {
    ++closeActions;
    auto closeNow = [self = Engine::Ref<ModalPopup>(this)] {
      if (ModalPopup* popup = self.Get()) ManagerTable::PopupController()->ClosePopup(popup->Key());
    };
    if (closeSeconds <= 0.0f) {
      closeNow();
      return;
    }
    Engine::Tweens(*this).DelayedCall(closeSeconds, closeNow);
  }
};

/// Screen pixel of a point given in reference pixels from the screen's centre.
inline Engine::Vector2 PixelAt(Engine::Vector2 fromCenter) {
  return {270.0f + fromCenter.x * 0.5f, 480.0f + fromCenter.y * 0.5f};
}

class PopupFixture : public ::testing::Test {
 protected:
  /// Panel of every modal popup: centred, this size in reference pixels.
  static constexpr Engine::Vector2 PanelSize{700.0f, 600.0f};

  PopupFixture() { world.App().GetScreen().SetSize(540, 960); }

  /// Builds the popup layer with modal popups of these keys (withCloseButton for each).
  void Build(const std::vector<std::pair<std::string, bool>>& modals = {}) {
    Engine::Application& app = world.App();
    app.BeginConstruction();
    layer = BuildPopupController(world.ActiveScene());
    for (const auto& [key, withCloseButton] : modals) modal.push_back(&AddModal(key, withCloseButton));
    app.EndConstruction();
    world.Step();
  }

  ModalPopup& AddModal(const std::string& key, bool withCloseButton) {
    Engine::Scene& scene = world.ActiveScene();
    Engine::RectTransform& root = PopupStyle::AddPopupRoot(scene, "Popup" + key, layer.root->GetTransform());
    PopupStyle::AddDimBackground(root);
    Engine::RectTransform& panel = PopupStyle::AddPanel(root, PanelSize);
    PopupStyle::AddTitle(panel, key);
    auto& popup = root.GetGameObject().AddComponent<ModalPopup>();
    popup.key = key;
    if (withCloseButton) popup.closeBtn = &PopupStyle::AddCloseButton(panel);
    return popup;
  }

  PopupController& Controller() { return *layer.controller; }
  Engine::UiEventSystem& Events() { return world.ActiveScene().Service<Engine::UiEventSystem>(); }
  /// Presses and releases at a screen pixel; the events arrive in the next frame.
  void Tap(Engine::Vector2 pixels) {
    Events().PointerDown(0, pixels);
    Events().PointerUp(0, pixels);
    world.Step();
  }
  /// A point on the dimmed background, well outside every panel.
  static Engine::Vector2 BackgroundPixel() { return PixelAt({0.0f, -800.0f}); }

  /// Keys of the open popups, front last.
  std::vector<std::string> OpenKeys() const {
    std::vector<std::string> keys;
    for (const auto& popup : layer.controller->OpenedPopups()) keys.push_back(popup->Key());
    return keys;
  }

  Engine::Testing::TestWorld world;
  PopupLayer layer;
  std::vector<ModalPopup*> modal;
};

}  // namespace Tavrin::Testing
