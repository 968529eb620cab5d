/*
 * Turns the command line into options, installs the run-wide services on the application and loads
 * the first scene. The order is ParseGameCommandLine, SetUpRun, StartGame, since StartGame builds
 * its scene list from the StageContent that SetUpRun installed. SetUpRun checks the assets before
 * it opens the saved progress and returns at the first step that fails, leaving the services set
 * so far in place. StartGame doesn't see that result, so the caller has to check Ok() before going
 * on.
 */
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
#include "game/data/ConfigDataObject.h"
#include "game/data/Const.h"
#include "game/data/GameContent.h"
#include "game/shell/DeveloperMode.h"
#include "game/stages/GameStages.h"
#include "game/stages/ItemArt.h"
#include "game/stages/ShellScenes.h"
#include "game/ui/OfficeWidgets.h"

namespace Tavrin {

KnownNames ContentNames(const std::filesystem::path& root) {
  KnownNames names = ItemArtNames();
  names.templates.insert(std::string(OfficeWidgets::LevelSlotTemplateName));
  std::error_code error;
  // The error_code overloads keep an unreadable folder from throwing: the walk ends there and the
  // names found so far are returned. The extension test is case-sensitive, so a file ending in
  // .PNG is not listed.
  for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    const std::filesystem::path& file = entry->path();
    if (entry->is_regular_file(error) && file.extension() == ".png") {
      // generic_string writes forward slashes on every platform, which keeps the names equal to
      // those in the definitions.
      names.sprites.insert(file.lexically_relative(root).replace_extension().generic_string());
    }
  }
  return names;
}

GameCommandLine ParseGameCommandLine(std::span<const char* const> arguments) {
  GameCommandLine result;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // A null entry is compared as empty text, matches no flag and goes into remaining as the null
    // it was.
    const std::string_view argument = arguments[i] ? arguments[i] : "";
    // The next argument as a folder; none, an empty one or another flag is an error.
    auto folder = [&](std::optional<std::filesystem::path>& into) {
      const bool given = i + 1 < arguments.size() && arguments[i + 1];
      const std::string_view next = given ? arguments[i + 1] : "";
      if (!given) {
        result.error = fmt::format("{0} needs a folder", argument);
      } else if (next.empty() || next.starts_with("--")) {
        result.error = fmt::format("{0} needs a folder, not '{1}'", argument, next);
      } else {
        // The increment consumes the folder, so the loop doesn't read it again as an argument: for
        // "--data-dir saves --dev", i goes from 0 to 1 here and the loop resumes at 2 with --dev.
        // A repeated flag overwrites the earlier folder.
        into = std::filesystem::path(arguments[++i]);
      }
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
    // Parsing stops at the first error, so options and remaining are then incomplete and only
    // error is meaningful.
    if (!result.error.empty()) return result;
  }
  return result;
}

std::string GameHelpText() {
  return "Game:\n"
         "  --data-dir DIR       keep saved progress in DIR (default: $XDG_DATA_HOME/tavrin)\n"
         "  --reset-progress     delete the saved progress and start a new game\n"
         "  --dev                developer mode: key A brings a customer, F1 opens the test panel\n"
         "  --assets-dir DIR     read the game's content from DIR (default: $TAVRIN_ASSETS_DIR,\n"
         "                       else the assets found beside the program)\n";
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
  // Puts each message on its own indented line under the heading. Both loads below share errors;
  // the return after the first one guarantees that the stage load starts with an empty list.
  const auto listErrors = [&errors](std::string heading) {
    for (const std::string& message : errors.Messages()) heading += "\n  " + message;
    return heading;
  };
  // The art first: the definitions name its templates and meshes, and start-up checks every name.
  RegisterItemArt(app);
  OfficeWidgets::RegisterLevelSlotTemplate(app.Templates());
  GameContent content = LoadGameContent(assets, ContentNames(root.root), errors);
  if (!errors.Empty()) {
    result.error = listErrors("the game's content has errors:");
    return result;
  }
  services.Set(std::make_unique<GameContent>(std::move(content)));
  StageContent stages = LoadStageContent(assets, *Data::ConfigDataObject::Instance(), errors);
  if (!errors.Empty()) {
    result.error = listErrors("the game's stages have errors:");
    return result;
  }
  services.Set(std::make_unique<StageContent>(std::move(stages)));

  const Engine::DataDirectoryResult data =
      Engine::ResolveDataDirectory(Engine::DataDirectorySources::FromEnvironment(options.dataDirectory));
  if (!data.Ok()) {
    result.error = data.error;
    return result;
  }
  result.prefsFile = data.directory / std::string(Engine::PrefsFileName);
  // Registered under the interface type, so a lookup has to ask for PrefsStore and not for the
  // SQLite class. The SDKs below are registered in the same way.
  Engine::PrefsStore& store = services.Set<Engine::PrefsStore>(Engine::SqlitePrefsStore::Open(result.prefsFile));
  // Asset and content failures have returned by now, so a run with broken content deletes nothing
  // even with --reset-progress.
  if (options.resetProgress) {
    // Every save writes the game-wide record: without it there is no progress to speak of.
    const bool hadProgress = store.HasKey(Const::SaveDataKey::StageData);
    // The key had to be looked up before this call, which removes it. The answer only picks the
    // message; the deletion runs either way.
    store.DeleteAll();
    store.Flush();
    std::printf(hadProgress ? "tavrin: saved progress deleted (%s); a new game starts\n"
                            : "tavrin: no saved progress to delete (%s); a new game starts\n",
                result.prefsFile.string().c_str());
  }

  // The clip library plays through the backend by reference, so the backend is installed first.
  // With a null audio neither service exists.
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
  // Without installed stage content the list is built from no stages, and the start scene still
  // loads.
  const StageContent* stages = app.Services().Find<StageContent>();
  app.Scenes().SetBuildList(MakeSceneList(stages ? GameStages(*stages) : std::vector<StageScene>{}));
  app.Scenes().LoadSceneNow(0);
}

}  // namespace Tavrin
