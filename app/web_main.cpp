// The game in a browser (the WebAssembly build): the page's canvas, Web Audio through SDL_mixer,
// vibration through the browser, progress in the browser's storage (IndexedDB). No command line:
// the assets are the preloaded ones, the saves live in the page's save folder, developer mode is
// off, and the canvas takes the size the page gives it.
#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/haptics/web/WebHaptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebPage.h"
#include "engine/prefs/PrefsStore.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/RunSetup.h"

namespace {

/// What the page shows its scripts of the game: the scene, the money once the stage is restored,
/// and the player's place.
std::string GameState(Engine::Application& app) {
  std::string state = fmt::format(R"({{"scene":"{}")", app.Scenes().ActiveScene().Name());
  if (const Tavrin::InGameFlowManager* flow = Tavrin::ManagerTable::InGameFlowManager()) {
    if (flow->IsInitEnd()) state += fmt::format(R"(,"money":{})", flow->Money());
  }
  if (const Tavrin::PlayerController* player = app.FindObjectOfType<Tavrin::PlayerController>()) {
    const Engine::Vector3 position = player->GetTransform().Position();
    state += fmt::format(R"(,"player":[{:.3f},{:.3f},{:.3f}])", position.x, position.y, position.z);
  }
  return state + "}";
}

}  // namespace

int main() {
  // The page lives on after main returns: so does the game.
  auto* app = new Engine::Application();
  Tavrin::GameOptions options;
  options.dataDirectory = std::string(Engine::Platform::WebSaveFolder);
  options.assetDirectory = std::string(Engine::Platform::WebAssetFolder);
  const Tavrin::RunSetupResult setup = Tavrin::SetUpRun(*app, options, std::make_unique<Engine::SdlAudioBackend>(),
                                                        std::make_unique<Engine::WebHaptics>());
  if (!setup.Ok()) {
    Engine::Platform::ShowPageError("The game cannot start: " + setup.error);
    return 1;
  }
  // A web page never quits: every save is copied into the browser's storage as it is made.
  if (auto* store = app->Services().Find<Engine::PrefsStore>())
    store->SetSavedListener(Engine::Platform::SyncSaveFolder);
  Engine::Platform::SetGameStateProvider([app] { return GameState(*app); });

  Engine::Platform::RunOptions runOptions;
  runOptions.assetDirectory = setup.assetRoot.string();
  Tavrin::StartGame(*app);
  if (Engine::Platform::Run(*app, runOptions) != 0) {
    Engine::Platform::ShowPageError("The game cannot start: this browser could not give it a WebGL 2 canvas.");
    return 1;
  }
  return 0;
}
