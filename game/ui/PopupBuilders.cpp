/*
 * Builds the popup canvas of a scene with its toast and tutorial text, then puts the controller on
 * the same root. Each popup is a root holding a panel, and its component, added last, receives its
 * key and pointers to the parts it drives. These pointers are filled in after the component is
 * added, which is why the whole assembly runs inside one construction batch.
 */
#include "game/ui/PopupBuilders.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/shell/AnimationPlayer.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/PopupToast.h"
#include "game/ui/PopupTutorialText.h"

namespace Tavrin {

namespace {

// Toast: a pill near the top middle, in the gap between the tutorial text's panel (which it must
// not cover: "Not enough Money!" can come while a hint shows) and the top of an office popup.
constexpr Engine::Vector2 ToastPosition{0.0f, -530.0f};
// Centred 530 below the top edge, the pill spans 470 to 590.
constexpr Engine::Vector2 ToastSize{860.0f, 120.0f};
constexpr float ToastFontSize = 46.0f;

// Tutorial text: a wider panel under the toast's place, room for two lines.
constexpr Engine::Vector2 TutorialPosition{0.0f, -330.0f};  // Under the money bar, clear of the player.
// Centred 330 below the top edge, the panel spans 205 to 455, which leaves 15 pixels before the
// toast begins. Changing either size or position means checking this gap again.
constexpr Engine::Vector2 TutorialSize{960.0f, 250.0f};
constexpr float TutorialBadgeSize = 110.0f;
constexpr float TutorialFontSize = 50.0f;
constexpr float ShowSeconds = 0.35f;
constexpr float HideSeconds = 0.25f;

constexpr Engine::Vector2 Middle{0.5f, 0.5f};
constexpr Engine::Vector2 TopMiddle{0.5f, 1.0f};

}  // namespace

// Showing scales the panel from 0 to 1 and overshoots slightly before it settles; hiding mirrors
// this and is shorter. Only the hide state carries the close event, which has to be attached
// before the state is moved into the controller.
std::shared_ptr<const Engine::AnimatorController> MakeTutorialTextAnimations() {
  auto controller = std::make_shared<Engine::AnimatorController>("TutorialText");
  controller->AddState(Engine::AnimatorState::ScalePop(PopupTutorialText::ShowState, "Panel", ShowSeconds, 0.0f, 1.0f,
                                                       Engine::Ease::OutBack));
  Engine::AnimatorState hide = Engine::AnimatorState::ScalePop(PopupTutorialText::HideState, "Panel", HideSeconds, 1.0f,
                                                               0.0f, Engine::Ease::InBack);
  hide.events.push_back({1.0f, std::string(PopupTutorialText::CloseEvent)});
  controller->AddState(std::move(hide));
  return controller;
}

PopupToast& BuildToastPopup(Engine::RectTransform& controllerRoot) {
  Engine::Scene& scene = controllerRoot.GetScene();
  Engine::RectTransform& root = PopupStyle::AddPopupRoot(scene, "PopupToast", controllerRoot.GetTransform());
  Engine::RectTransform& panel =
      PopupStyle::AddElement(scene, "Panel", root.GetTransform(), TopMiddle, ToastPosition, ToastSize);
  // A radius of half the height, 60 of 120, makes the ends full half circles. The label is 60
  // narrower than the pill, so its text keeps 30 pixels from each end.
  panel.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::RoundedRectangle(ToastSize.y * 0.5f),
                                                    PopupStyle::Palette::ToastPanel);
  Engine::Text& text = PopupStyle::AddLabel(panel, "Contents", "", ToastFontSize, PopupStyle::Palette::ToastText,
                                            Middle, Engine::Vector2::Zero(), {ToastSize.x - 60.0f, ToastSize.y});
  text.SetBold(true);
  PopupStyle::PassTouchesThrough(panel);

  PopupToast& toast = root.GetGameObject().AddComponent<PopupToast>();
  toast.key = std::string(Const::Popup::Toast);
  toast.contentsText = &text;
  // The toast scales the panel, not the popup's root.
  toast.doScaleObject = &panel.GetTransform();
  return toast;
}

PopupTutorialText& BuildTutorialTextPopup(Engine::RectTransform& controllerRoot) {
  Engine::Scene& scene = controllerRoot.GetScene();
  Engine::RectTransform& root = PopupStyle::AddPopupRoot(scene, "PopupTutoText", controllerRoot.GetTransform());
  Engine::RectTransform& panel = PopupStyle::AddPanel(root, TutorialSize);
  // Equal anchors keep the panel at its fixed size while the position is now measured from the top
  // edge of the screen.
  panel.SetAnchors(TopMiddle, TopMiddle);
  panel.SetAnchoredPosition(TutorialPosition);

  // A chocolate "!" badge on the left marks the text as a hint.
  const float badgeX = TutorialBadgeSize * 0.5f + 40.0f;
  Engine::RectTransform& badge = PopupStyle::AddElement(scene, "Badge", panel.GetTransform(), {0.0f, 0.5f},
                                                        {badgeX, 0.0f}, {TutorialBadgeSize, TutorialBadgeSize});
  badge.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::Circle(), PopupStyle::Palette::TitleBar);
  PopupStyle::AddLabel(badge, "Mark", "!", 72.0f, PopupStyle::Palette::TitleText, Middle, {0.0f, 2.0f},
                       {TutorialBadgeSize, TutorialBadgeSize})
      .SetBold(true);

  // The text starts 20 to the right of the badge, at 95 + 55 + 20 = 170, and ends 40 before the
  // panel's right edge, so it is 960 - 170 - 40 = 750 wide. The label is placed by its centre, 170
  // + 375 = 545. Changing the badge size moves and narrows the text with it.
  const float textLeft = badgeX + TutorialBadgeSize * 0.5f + 20.0f;
  const float textWidth = TutorialSize.x - textLeft - 40.0f;
  Engine::Text& text = PopupStyle::AddLabel(panel, "Contents", "", TutorialFontSize, PopupStyle::Palette::BodyText,
                                            {0.0f, 0.5f}, {textLeft + textWidth * 0.5f, 0.0f},
                                            {textWidth, TutorialSize.y - 40.0f}, Engine::TextAlignment::MiddleLeft);
  PopupStyle::PassTouchesThrough(panel);

  // Built in the order of dependence: the animator gets its states, the player gets the animator,
  // and the popup gets the player.
  Engine::Animator& animator = root.GetGameObject().AddComponent<Engine::Animator>();
  animator.SetController(MakeTutorialTextAnimations());
  AnimationPlayer& player = root.GetGameObject().AddComponent<AnimationPlayer>();
  player.animator = &animator;

  PopupTutorialText& tutorial = root.GetGameObject().AddComponent<PopupTutorialText>();
  tutorial.key = std::string(Const::Popup::TutoText);
  tutorial.contents = &text;
  tutorial.animationPlayer = &player;
  return tutorial;
}

// Returns pointers to the canvas, the controller and both popups, so that the caller can add
// further popups under the same root.
PopupLayer BuildPopupController(Engine::Scene& scene) {
  Engine::Application& app = scene.App();
  // Must be paired with EndConstruction on every path, so keep early returns out of the lines
  // between them.
  app.BeginConstruction();
  PopupLayer layer;
  layer.root = &Engine::RectTransform::Create(scene, "PopupCanvas");
  layer.canvas = &layer.root->GetGameObject().AddComponent<Engine::Canvas>();
  layer.canvas->SetSortingOrder(PopupStyle::CanvasSortingOrder);
  layer.toast = &BuildToastPopup(*layer.root);
  layer.tutorialText = &BuildTutorialTextPopup(*layer.root);
  // Added after the two popups, so both are already under the root when the batch ends.
  layer.controller = &layer.root->GetGameObject().AddComponent<PopupController>();
  app.EndConstruction();
  return layer;
}

}  // namespace Tavrin
