#pragma once
// The fade curtain: a full-screen image that covers the screen before a stage loads and
// uncovers it after. It lives for the whole run and sleeps (inactive, transparent) while idle.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace Tavrin {

class Curatin : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> fade;  ///< The full-screen image whose colour is tweened.

  void Awake() override;
  void OnDestroy() override;

  /// Covers the screen in 0.3 s, then loads the named scene.
  void FadeIn(const std::string& sceneName);
  /// Uncovers the screen in 0.5 s, then sleeps.
  void FadeOut();
  Engine::Color DefaultColor() const { return defaultColor; }

 private:
  void OnSceneLoaded(Engine::Scene& scene);

  Engine::Color defaultColor;
  int32_t sceneLoadedListener = 0;
};

}  // namespace Tavrin
