/*
 * Runs the two timed scene changes of a cold start as coroutines, first to the splash and then to
 * the first stage.
 */
#include "game/shell/StartUp.h"

#include "engine/core/Application.h"
#include "engine/ui/ImageTweens.h"

namespace Tavrin::Common {

void ApplicationStarter::Start() {
  if (isGoOnStart) StartRoutine(LoadSplash());
}

Engine::Routine ApplicationStarter::LoadSplash() {
  co_await Engine::NextFrame{};
  const auto operation = App().Scenes().LoadSceneAsync(1);
  if (!operation) co_return;
  // Holds the splash back until loading has reached 0.9.
  operation->allowSceneActivation = false;
  while (operation->progress < 0.9f) co_await Engine::NextFrame{};
  operation->allowSceneActivation = true;
}

}  // namespace Tavrin::Common

namespace Tavrin {

void SplashPanel::Start() { StartRoutine(ShowAndLeave()); }

Engine::Routine SplashPanel::ShowAndLeave() {
  co_await Engine::WaitForSeconds(2.5f);
  if (blackImage) Engine::TweenFade(*blackImage, 1.0f, 0.2f);
  // Matches the fade's length, so the load is requested 2.7 s after the start, with or without a
  // black image.
  co_await Engine::WaitForSeconds(0.2f);
  App().Scenes().LoadSceneAsync(FirstStageBuildIndex);
}

}  // namespace Tavrin
