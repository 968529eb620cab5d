/*
 * Tweens the alpha of one image between 0 and 1 and switches its object on and off around that.
 * The completion of FadeIn starts the scene load, and the scene-loaded listener set up in Awake
 * starts FadeOut, so the two halves meet only through the scene manager.
 */
#include "game/shell/Curatin.h"

#include "engine/core/Application.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/ImageTweens.h"

namespace Tavrin {

void Curatin::Awake() {
  if (fade) {
    defaultColor = fade->GetColor();
    fade->SetColor(defaultColor.WithAlpha(0.0f));
  }
  sceneLoadedListener = App().Scenes().AddSceneLoadedListener(
      [this](Engine::Scene& scene, Engine::LoadSceneMode) { OnSceneLoaded(scene); });
  GetGameObject().SetActive(false);
}

void Curatin::OnDestroy() { App().Scenes().RemoveSceneLoadedListener(sceneLoadedListener); }

void Curatin::FadeIn(const std::string& sceneName) {
  GetGameObject().SetActive(true);
  if (!fade) {
    App().Scenes().LoadSceneAsync(sceneName);
    return;
  }
  // Drops the earlier fade first, since a fade-out left running would switch the object off on
  // completion.
  Engine::Tweens(*fade).Kill(*fade);
  Engine::TweenColor(*fade, defaultColor.WithAlpha(1.0f), 0.3f)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([this, name = std::string(sceneName)] { App().Scenes().LoadSceneAsync(name); });
}

void Curatin::OnSceneLoaded(Engine::Scene& scene) {
  // Scenes with build index 0 or 1 leave the curtain as it is; index 2 is the first to uncover.
  if (scene.BuildIndex() > 1) FadeOut();
}

void Curatin::FadeOut() {
  if (!fade) {
    GetGameObject().SetActive(false);
    return;
  }
  Engine::Tweens(*fade).Kill(*fade);
  Engine::TweenColor(*fade, defaultColor.WithAlpha(0.0f), 0.5f)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([this] { GetGameObject().SetActive(false); });
}

}  // namespace Tavrin
