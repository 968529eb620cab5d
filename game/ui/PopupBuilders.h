#pragma once
// Builders of the stage scene's popup layer: a screen-space canvas holding the PopupController
// and the two popups every stage has (the toast and the tutorial text). Later popups (offices,
// settings, stages) are built under PopupLayer::root with the PopupStyle helpers, in the same
// construction batch as the controller, so that it registers them when it wakes.
#include <memory>

namespace Engine {
class AnimatorController;
class Canvas;
class RectTransform;
class Scene;
}  // namespace Engine

namespace Tavrin {

class PopupController;
class PopupToast;
class PopupTutorialText;

struct PopupLayer {
  Engine::Canvas* canvas = nullptr;
  Engine::RectTransform* root = nullptr;  ///< The canvas object; popups go directly below it.
  PopupController* controller = nullptr;
  PopupToast* toast = nullptr;
  PopupTutorialText* tutorialText = nullptr;
};

/// Builds the popup canvas with its controller, a toast and the tutorial text, all hidden. Call
/// it inside the scene's construction batch to add more popups before the controller wakes.
PopupLayer BuildPopupController(Engine::Scene& scene);

/// The toast (key "Toast") under the controller's object: a dark rounded panel near the top
/// middle of the screen with a white message, popping in.
PopupToast& BuildToastPopup(Engine::RectTransform& controllerRoot);

/// The tutorial text (key "TutoText") under the controller's object: a cream panel near the top
/// with the tutorial's text, scaled in by "Show" and out by "Hide". Touches pass through it.
PopupTutorialText& BuildTutorialTextPopup(Engine::RectTransform& controllerRoot);

/// The tutorial text's animations: "Show" pops the part named "Panel" in, "Hide" shrinks it away
/// and ends with the event "CloseThisPopup".
std::shared_ptr<const Engine::AnimatorController> MakeTutorialTextAnimations();

}  // namespace Tavrin
