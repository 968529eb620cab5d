#pragma once
// The start scene's loader and the splash: cold start to the first stage.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace Tavrin::Common {

/// Start scene: loads the splash (build index 1) one frame after it first runs.
class ApplicationStarter : public Engine::Component {
 public:
  bool isGoOnStart = true;
  void Start() override;

 private:
  Engine::Routine LoadSplash();
};

}  // namespace Tavrin::Common

namespace Tavrin {

/// Splash scene: after 2.5 s fades its black image in over 0.2 s, waits 0.2 s and loads the first
/// stage scene (build index 2).
class SplashPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> blackImage;
  void Start() override;

  static constexpr int32_t FirstStageBuildIndex = 2;

 private:
  Engine::Routine ShowAndLeave();
};

}  // namespace Tavrin
