#include "game/shell/RunSetup.h"

#include <fmt/format.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/AssetRoot.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/sdk/LocalSdks.h"
#include "game/data/GameContent.h"
#include "game/shell/DeveloperMode.h"
#include "game/stages/GameStages.h"
#include "game/stages/ItemArt.h"
#include "game/stages/ShellScenes.h"

namespace Tavrin {

GameCommandLine ParseGameCommandLine(std::span<const char* const> arguments) {
  GameCommandLine result;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i] ? arguments[i] : "";
    auto folder = [&](std::optional<std::filesystem::path>& into) {
      if (i + 1 >= arguments.size() || !arguments[i + 1] || std::string_view(arguments[i + 1]).empty()) {
        result.error = fmt::format("{0} needs a folder", argument);
        return;
      }
      into = std::filesystem::path(arguments[++i]);
    };
    if (argument == "--data-dir") {
      folder(result.options.dataDirectory);
    } else if (argument == "--assets-dir") {
      folder(result.options.assetDirectory);
    } else if (argument == "--reset-progress") {
      result.options.resetProgress = true;
    } else if (argument == "--dev") {
      result.options.developerMode = true;
    } else {
      result.remaining.push_back(arguments[i]);
    }
    if (!result.error.empty()) return result;
  }
  return result;
}

std::string GameHelpText() {
  return "  --data-dir DIR     keep saved progress in DIR (default: $XDG_DATA_HOME/tavrin)\n"
         "  --assets-dir DIR   read the game's content from DIR\n"
         "  --reset-progress   delete the saved progress and start a new game\n"
         "  --dev              developer mode: key A spawns a customer, F1 opens the test panel\n";
}

RunSetupResult SetUpRun(Engine::Application& app, const GameOptions& options,
                        std::unique_ptr<Engine::AudioBackend> audio, std::unique_ptr<Engine::Haptics> haptics) {
  RunSetupResult result;
  Engine::RunServices& services = app.Services();
  services.Set(std::make_unique<DeveloperMode>(DeveloperMode{options.developerMode}));

  const Engine::AssetRootResult root = Engine::ResolveAssetRoot(Engine::AssetRootSources::FromProcess(options.assetDirectory));
  if (!root.Ok()) {
    result.error = root.error;
    return result;
  }
  result.assetRoot = root.root;
  Engine::AssetLibrary& assets = services.Set(std::make_unique<Engine::AssetLibrary>(root.root));
  Engine::AssetErrors errors;
  GameContent content = LoadGameContent(assets, {}, errors);
  if (!errors.Empty()) {
    result.error = "the game's content has errors:";
    for (const std::string& message : errors.Messages()) result.error += "\n  " + message;
    return result;
  }
  services.Set(std::make_unique<GameContent>(std::move(content)));
  RegisterItemArt(app);

  const Engine::DataDirectoryResult data =
      Engine::ResolveDataDirectory(Engine::DataDirectorySources::FromEnvironment(options.dataDirectory));
  if (!data.Ok()) {
    result.error = data.error;
    return result;
  }
  result.prefsFile = data.directory / std::string(Engine::PrefsFileName);
  Engine::PrefsStore& store = services.Set<Engine::PrefsStore>(Engine::SqlitePrefsStore::Open(result.prefsFile));
  if (options.resetProgress) {
    store.DeleteAll();
    store.Flush();
    std::printf("tavrin: saved progress deleted (%s); a new game starts\n", result.prefsFile.string().c_str());
  }

  if (audio) {
    Engine::AudioBackend& backend = services.Set(std::move(audio));
    auto& clips = services.Set(std::make_unique<Engine::AudioClipLibrary>(backend));
    clips.LoadFolder(root.root / "Sounds");
  }
  if (haptics) services.Set(std::move(haptics));
  services.Set<Engine::SocialSdk>(std::make_unique<Engine::LocalSocialSdk>());
  services.Set<Engine::AnalyticsSdk>(std::make_unique<Engine::LocalAnalyticsSdk>());
  return result;
}

void StartGame(Engine::Application& app) {
  app.GetClock().SetTargetFrameRate(30);
  app.Scenes().SetBuildList(MakeSceneList(GameStages()));
  app.Scenes().LoadSceneNow(0);
}

}  // namespace Tavrin
