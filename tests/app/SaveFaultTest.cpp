// Faults injected into the real game program (the tavrin executable, offscreen, on a data folder
// of the test's and the shipped assets plus the tests' small second stage):
// - killed with SIGKILL at random moments of play and of its quit save, many times: the store
//   always opens, every record parses, and each stage's records are all from one save;
// - started on stored texts broken the ways a disk or a person breaks them: it starts, keeps
//   every record it can read, keeps the broken texts aside and names each broken key once;
// - told to stop in the first frames of the stage: the saved money and levels survive.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/JsonParse.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/data/CoinPlacePaidData.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "tests/game/stages/TestStageAssets.h"
#include "tests/support/AssetFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Texts = std::map<std::string, std::string>;

constexpr int32_t kFrames = 100;  // The splash takes 81 frames; the stage is up and restored by 90.

/// Every key the game saves for one stage, by the stage's index.
std::vector<std::string> StageKeys(int32_t stage) {
  std::vector<std::string> keys;
  for (std::string_view text : {Tavrin::Const::SaveDataKey::PlayerInfo, Tavrin::Const::SaveDataKey::StorageInfo,
                                Tavrin::Const::SaveDataKey::ShelfInfo, Tavrin::Const::SaveDataKey::CoinPlaceInfo,
                                Tavrin::Const::SaveDataKey::CounterData, Tavrin::Const::SaveDataKey::StaffData,
                                Tavrin::Const::SaveDataKey::TutorialData, Tavrin::Const::SaveDataKey::OpenTableData,
                                Tavrin::Const::SaveDataKey::CafeTableListData,
                                Tavrin::Const::SaveDataKey::CafeMachineData, Tavrin::CoinPlacePaidData::KeyText}) {
    keys.push_back(Tavrin::GameProgressData::StageKey(text, stage));
  }
  return keys;
}

/// The game's data folder and what the test does with it.
class GameRun {
 public:
  GameRun() {
    fs::create_directories(Data());
    fs::create_directories(Runtime());
    fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
  }

  fs::path Data() const { return work.Outside() / "data"; }
  fs::path PrefsFile() const { return Data() / "prefs.sqlite3"; }
  fs::path Runtime() const { return work.Outside() / "runtime"; }
  fs::path ErrorFile() const { return work.Outside() / "stderr.txt"; }
  /// The shipped stages and the tests' small one.
  int32_t StageCount() const { return assets.StageCount(); }

  /// Starts the program for frames frames; its stdout and stderr go to files of the work folder.
  pid_t Start(int32_t frames) const {
    const std::string program = TAVRIN_GAME_PROGRAM;
    const std::vector<std::string> arguments{program,
                                             "--frames",
                                             std::to_string(frames),
                                             "--window",
                                             "90x160",
                                             "--screenshot",
                                             (work.Outside() / "last.png").string(),
                                             "--data-dir",
                                             Data().string(),
                                             "--assets-dir",
                                             assets.Root().string()};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
      const std::string_view variable(*entry);
      if (!variable.starts_with("SDL_VIDEODRIVER=") && !variable.starts_with("SDL_AUDIODRIVER=") &&
          !variable.starts_with("XDG_RUNTIME_DIR=")) {
        environment.emplace_back(variable);
      }
    }
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    environment.push_back("SDL_AUDIODRIVER=dummy");
    environment.push_back("XDG_RUNTIME_DIR=" + Runtime().string());
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, ErrorFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(failed, 0) << "cannot start " << program;
    return failed == 0 ? pid : -1;
  }

  /// Exit code, or minus the signal that ended it.
  static int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1000;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
  }

  /// Runs the program to its end; its exit code.
  int Run(int32_t frames) const {
    const pid_t pid = Start(frames);
    return pid > 0 ? Wait(pid) : -1000;
  }

  std::vector<std::string> ErrorLines() const {
    std::ifstream file(ErrorFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  /// Opens the store as the game would; a file the store had to move aside fails the test.
  std::unique_ptr<Engine::SqlitePrefsStore> OpenStore() const {
    auto store = Engine::SqlitePrefsStore::Open(PrefsFile());
    EXPECT_FALSE(store->SetAsideFile().has_value()) << "the store was unusable and moved aside";
    EXPECT_TRUE(store->IsPersistent());
    return store;
  }

  /// The texts of every record of every stage and of the stage record (missing ones left out).
  Texts ReadRecords() const {
    auto store = OpenStore();
    Texts texts;
    std::vector<std::string> keys{std::string(Tavrin::Const::SaveDataKey::StageData)};
    for (int32_t stage = 0; stage < StageCount(); ++stage) {
      for (const std::string& key : StageKeys(stage)) keys.push_back(key);
    }
    for (const std::string& key : keys) {
      if (store->HasKey(key)) texts[key] = store->GetString(key);
    }
    return texts;
  }

  void WriteTexts(const Texts& texts) const {
    auto store = OpenStore();
    ASSERT_TRUE(store->BeginTransaction());
    for (const auto& [key, text] : texts) store->SetString(key, text);
    ASSERT_TRUE(store->Commit());
  }

 private:
  Engine::Testing::AssetFolder work;
  Tavrin::Testing::AssetsWithTestStage assets;
};

// --- JSON helpers ------------------------------------------------------------------------------

std::string Number(double value) {
  std::ostringstream text;
  text.precision(17);
  text << value;
  return text.str();
}

/// value written back with a space after every ':' and ',': the same record in a form the game
/// never writes, so a text the game saved is told apart from one it did not.
std::string Spaced(const Engine::JsonValue& value) {
  switch (value.Type()) {
    case Engine::JsonType::Object: {
      std::string text = "{";
      const std::vector<std::string> keys = value.Keys();
      for (size_t i = 0; i < keys.size(); ++i) {
        text += (i ? ", \"" : "\"") + keys[i] + "\": " + Spaced(value.Get(keys[i]));
      }
      return text + "}";
    }
    case Engine::JsonType::Array: {
      std::string text = "[";
      for (size_t i = 0; i < value.Size(); ++i) text += (i ? ", " : "") + Spaced(value.At(i));
      return text + "]";
    }
    case Engine::JsonType::Bool:
      return value.AsBool() ? "true" : "false";
    case Engine::JsonType::Number:
      return Number(value.AsDouble());
    case Engine::JsonType::String:
      return "\"" + value.AsString() + "\"";
    default:
      return "null";
  }
}

bool SameValues(const Engine::JsonValue& a, const Engine::JsonValue& b) {
  if (a.Type() != b.Type()) return false;
  switch (a.Type()) {
    case Engine::JsonType::Object: {
      if (a.Keys().size() != b.Keys().size()) return false;
      for (const std::string& key : a.Keys()) {
        if (!SameValues(a.Get(key), b.Get(key))) return false;
      }
      return true;
    }
    case Engine::JsonType::Array: {
      if (a.Size() != b.Size()) return false;
      for (size_t i = 0; i < a.Size(); ++i) {
        if (!SameValues(a.At(i), b.At(i))) return false;
      }
      return true;
    }
    case Engine::JsonType::Number:
      return std::abs(a.AsDouble() - b.AsDouble()) <= 1e-6 * std::max(1.0, std::abs(a.AsDouble()));
    default:
      return Spaced(a) == Spaced(b);
  }
}

Engine::JsonValue Parsed(const std::string& text) { return Engine::ParseJsonObject(text).value; }

// --- Killing ------------------------------------------------------------------------------------

/// Watches the data folder for the first write into the store's write-ahead log, which only a
/// save makes (opening and reading the store write nothing there).
class SaveWatch {
 public:
  explicit SaveWatch(const fs::path& folder) : descriptor(inotify_init1(IN_NONBLOCK)) {
    if (descriptor >= 0) inotify_add_watch(descriptor, folder.c_str(), IN_MODIFY);
  }
  ~SaveWatch() {
    if (descriptor >= 0) close(descriptor);
  }
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  /// Waits up to timeout for a write into the log; true when one came.
  bool WaitForWrite(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
      pollfd entry{descriptor, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
      if (poll(&entry, 1, static_cast<int>(left.count()) + 1) <= 0) return false;
      alignas(inotify_event) char buffer[4096];
      const ssize_t length = read(descriptor, buffer, sizeof(buffer));
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && std::string_view(event->name) == "prefs.sqlite3-wal") return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return false;
  }

 private:
  int descriptor;
};

/// Each stage's records (and the stage record) are all the texts before the run, or all texts
/// the game wrote, with the same values: never a mix. Every record parses. Returns whether the
/// game's save had landed.
bool CheckWhole(const Texts& before, const Texts& after, int32_t stages, const std::string& context) {
  EXPECT_EQ(after.size(), before.size()) << context;
  std::vector<std::vector<std::string>> groups{{std::string(Tavrin::Const::SaveDataKey::StageData)}};
  for (int32_t stage = 0; stage < stages; ++stage) groups.push_back(StageKeys(stage));
  int32_t saved = 0;
  for (const std::vector<std::string>& group : groups) {
    int32_t fromSave = 0;
    for (const std::string& key : group) {
      const auto was = before.find(key);
      const auto now = after.find(key);
      if (was == before.end() || now == after.end()) {
        ADD_FAILURE() << context << ": " << key << " is missing";
        continue;
      }
      const Engine::JsonParseResult parsed = Engine::ParseJsonObject(now->second);
      EXPECT_TRUE(parsed.Ok()) << context << ": " << key << " does not parse: " << now->second;
      EXPECT_TRUE(SameValues(parsed.value, Parsed(was->second))) << context << ": " << key << " changed values";
      if (now->second != was->second) ++fromSave;
    }
    EXPECT_TRUE(fromSave == 0 || fromSave == static_cast<int32_t>(group.size()))
        << context << ": " << fromSave << " of the " << group.size() << " records of " << group.front()
        << "'s group come from the new save";
    if (fromSave > 0) ++saved;
  }
  EXPECT_TRUE(saved == 0 || saved == static_cast<int32_t>(groups.size())) << context << ": a save landed only partly";
  return saved > 0;
}

TEST(SaveFaultTest, AKilledGameLeavesEveryStageWholeFromOneSave) {
  GameRun game;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(game.Run(kFrames), 0);  // A first save to play on.
  const auto runTime = std::chrono::steady_clock::now() - started;
  ASSERT_GE(game.StageCount(), 2);
  ASSERT_EQ(game.ReadRecords().size(), 1u + static_cast<size_t>(game.StageCount()) * StageKeys(0).size());

  const char* seedText = std::getenv("TAVRIN_FAULT_SEED");
  const uint32_t seed = seedText ? static_cast<uint32_t>(std::stoul(seedText)) : std::random_device{}();
  std::cout << "kill moments from seed " << seed << " (TAVRIN_FAULT_SEED)\n";
  std::mt19937 random(seed);
  constexpr int32_t kKills = 24;
  int32_t landed = 0;
  int32_t killedInSave = 0;
  int32_t landedInSave = 0;
  for (int32_t attempt = 0; attempt < kKills; ++attempt) {
    // The last save, rewritten in a form the game never writes: what a new save writes shows.
    Texts before;
    for (const auto& [key, text] : game.ReadRecords()) before[key] = Spaced(Parsed(text));
    game.WriteTexts(before);

    const bool inSave = attempt % 2 == 1;
    const std::string context = "kill " + std::to_string(attempt) + (inSave ? " in the quit save" : " in play");
    SaveWatch watch(game.Data());
    const pid_t pid = game.Start(kFrames);
    ASSERT_GT(pid, 0);
    if (inSave) {
      // The first write into the log starts the quit save's commit (with its syncs, milliseconds);
      // strike during it, or in the close and checkpoint that follow.
      if (watch.WaitForWrite(std::chrono::duration_cast<std::chrono::milliseconds>(runTime) * 4)) {
        // Half the strikes within the commit's first milliseconds, half anywhere up to the exit.
        const int latest = attempt % 4 == 1 ? 3000 : 60000;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, latest)(random)));
      }
    } else {
      const auto span = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, span)(random)));
    }
    kill(pid, SIGKILL);
    const int status = GameRun::Wait(pid);

    if (inSave && status == -SIGKILL) ++killedInSave;
    const bool saveLanded = CheckWhole(before, game.ReadRecords(), game.StageCount(), context);
    if (inSave && status == -SIGKILL && saveLanded) ++landedInSave;
    if (saveLanded) ++landed;
    if (::testing::Test::HasFailure()) return;
  }
  std::cout << landed << " of " << kKills << " runs had saved before the kill; of the " << killedInSave
            << " kills that struck the quit save, " << landedInSave << " came after its commit\n";
  EXPECT_GT(killedInSave, 0);  // The quit save was reached and struck, not only play.
}

/// One stored text broken as a disk or a person breaks it.
struct Breakage {
  std::string key;
  std::string text;
  bool keptAside;  ///< Unreadable as a whole or in part: the text must be kept aside.
};

TEST(SaveFaultTest, BrokenStoredTextsAreNamedOnceKeptAsideAndTheRestIsKept) {
  GameRun game;
  ASSERT_EQ(game.Run(kFrames), 0);
  const Texts healthy = game.ReadRecords();

  const std::string tenMegabytes = "{\"datas\":[" + std::string(10 * 1024 * 1024, 'x');
  const std::vector<Breakage> breakages{
      {"TutorialData0", R"({"ind)", true},                                                              // Cut short.
      {"CoinPlaceInfo1", R"({"order":3,,})", true},                                                     // Not JSON.
      {"StaffData0", R"({"isCasherOpen":"no","count":0,"moveSpeedLevel":0,"capacityLevel":0})", true},  // Wrong type.
      {"CafeMachineData0", R"([0,0,0,false])", true},                          // A list for an object.
      {"StorageInfo1", R"({"datas":{"index":0,"productionCount":2}})", true},  // An object for a list.
      {"PlayerInfo1", R"({"moveSpeedLevel":0,"stackLevel":0,"money":1e300,"x":0,"y":0,"z":0})", true},  // Huge.
      {"CoinPlaceInfo0", R"({"order":-7})", false},                                                     // Negative.
      {"ShelfInfo0", tenMegabytes, true},                                                               // 10 MB.
  };
  Texts broken;
  for (const Breakage& breakage : breakages) broken[breakage.key] = breakage.text;
  game.WriteTexts(broken);
  game.OpenStore()->SetInt("IsSaved1", 1);  // The small stage was played too: its records are read.

  ASSERT_EQ(game.Run(kFrames), 0);
  const std::vector<std::string> lines = game.ErrorLines();
  for (const Breakage& breakage : breakages) {
    int32_t naming = 0;
    for (const std::string& line : lines) {
      if (line.find(breakage.key) != std::string::npos) ++naming;
    }
    EXPECT_EQ(naming, 1) << breakage.key << " is named in " << naming << " lines";
  }
  for (const std::string& line : lines) EXPECT_LT(line.size(), 1000u) << line.substr(0, 200);

  auto store = game.OpenStore();
  const Texts after = game.ReadRecords();
  for (const auto& [key, text] : healthy) {
    ASSERT_TRUE(after.contains(key)) << key;
    EXPECT_TRUE(Engine::ParseJsonObject(after.at(key)).Ok()) << key;
    if (!broken.contains(key)) {
      EXPECT_TRUE(SameValues(Parsed(after.at(key)), Parsed(text))) << key << " was not kept";
    }
  }
  for (const Breakage& breakage : breakages) {
    const std::string aside = breakage.key + std::string(Tavrin::SaveLoadDataBase::KeptAsideSuffix);
    EXPECT_EQ(store->HasKey(aside), breakage.keptAside) << aside;
    if (breakage.keptAside) {
      EXPECT_EQ(store->GetString(aside), breakage.text) << aside;
    }
  }
  EXPECT_EQ(Parsed(after.at("CoinPlaceInfo0")).Int("order"), 0);
  EXPECT_EQ(Parsed(after.at("PlayerInfo0")).Int("money"), 20);  // Stage 1's own record was whole.
}

TEST(SaveFaultTest, AQuitInTheFirstFramesOfTheStageKeepsTheSavedMoneyAndLevels) {
  GameRun game;
  ASSERT_EQ(game.Run(kFrames), 0);
  const std::string saved = R"({"moveSpeedLevel":1,"stackLevel":1,"money":500,"x":0,"y":0,"z":4.5})";
  game.WriteTexts({{"PlayerInfo0", saved}});
  // The stage scene loads at frame 82; its scene has restored it a few frames later.
  for (int32_t frames = 80; frames <= 92; ++frames) {
    ASSERT_EQ(game.Run(frames), 0);
    const Engine::JsonValue player = Parsed(game.ReadRecords().at("PlayerInfo0"));
    EXPECT_EQ(player.Int("money"), 500) << "stopped after " << frames << " frames";
    EXPECT_EQ(player.Int("moveSpeedLevel"), 1) << "stopped after " << frames << " frames";
    EXPECT_EQ(player.Int("stackLevel"), 1) << "stopped after " << frames << " frames";
  }
}

}  // namespace
