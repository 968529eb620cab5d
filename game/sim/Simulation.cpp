/*
 * Plays one whole game in a single call and fills a timeline with what happened. Set-up comes
 * first, in a fixed order: scratch folder, application, seed, first stage, then the stage asked
 * for; a failure on the way returns early with an error. After that each frame lets the bot act,
 * steps the application and has the recorder observe the result. Census faults are added to the
 * timeline's problems as they appear, stuck agents once the loop has ended.
 */
#include "game/sim/Simulation.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/haptics/Haptics.h"
#include "game/flow/InGameFlowManager.h"
#include "game/flow/StoreCensus.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/RunSetup.h"
#include "game/shell/StartUp.h"
#include "game/sim/PaceMeasures.h"
#include "game/sim/SimBot.h"
#include "game/sim/SimRecorder.h"
#include "game/sim/StorePlaces.h"
#include "game/stages/GameStages.h"

namespace Tavrin::Sim {

namespace {

// Counted in frames and applied to each wait separately: at 1/30 s a frame, 900 frames are 30 s of
// game time.
constexpr int32_t StartFrames = 900;  ///< The start scene, the splash and a stage's opening, at most.
constexpr float CensusSeconds = 60.0f;

/// A progress folder of its own for this run, removed when the run ends.
class ScratchFolder {
 public:
  // Process id, seed and a running count make the name, so runs with the same seed in one process
  // or in several at once don't share progress. A folder left under that name is removed first, or
  // old progress would leak into the run.
  explicit ScratchFolder(uint32_t seed) {
    static int32_t runs = 0;
    path = std::filesystem::temp_directory_path() /
           fmt::format("tavrin-sim-{0}-{1}-{2}", static_cast<long>(getpid()), seed, ++runs);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ~ScratchFolder() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path path;
};

/// The scene of the stage with that index is up and restored (not the one it replaces).
bool StageReady(int32_t stageIndex) {
  // The flow manager may be missing while scenes change, so null means not ready. Comparing the
  // build index keeps the outgoing stage, which is already initialised, from passing for the new
  // one.
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  return flow && flow->GetScene().BuildIndex() == SplashPanel::FirstStageBuildIndex + stageIndex && flow->IsInitEnd() &&
         flow->PlayerController();
}

// Tests before each step, so nothing is stepped when the condition already holds, and once more
// after the last step, whose effect would otherwise be missed.
bool StepUntil(Engine::Application& app, float frameSeconds, const std::function<bool()>& ready) {
  for (int32_t frame = 0; frame < StartFrames; ++frame) {
    if (ready()) return true;
    app.Step(frameSeconds);
  }
  return ready();
}

/// Counts the store's items and money; a census that does not balance becomes a problem of the
/// run (the first few: a fault that stays would fill the list).
class CensusCheck {
 public:
  explicit CensusCheck(Engine::Application& app) : census(app) {}

  void Take(float now, SimTimeline& timeline) {
    constexpr int32_t MostReports = 3;
    constexpr size_t ItemLines = 3;
    const StoreCensusReport report = census.Take();
    // Three reports at most over the run; later faults are dropped.
    if (report.Balances() || reports >= MostReports) return;
    ++reports;
    std::string found;
    // Joins the report's lines with "; " so that a problem stays on one line; the separator left
    // by a final line break is cut off below.
    for (const char letter : report.Describe(ItemLines)) {
      if (letter == '\n') {
        found += "; ";
      } else {
        found += letter;
      }
    }
    if (found.ends_with("; ")) found.resize(found.size() - 2);
    timeline.problems.push_back(fmt::format("the census at {0} does not balance: {1}", ClockText(now), found));
  }

 private:
  StoreCensus census;
  int32_t reports = 0;
};

}  // namespace

SimResult RunSimulation(const SimOptions& options) {
  SimResult result;
  SimTimeline& timeline = result.timeline;
  timeline.stage = options.stage;
  timeline.policy = options.policy;
  timeline.seed = options.seed;
  timeline.minutes = options.minutes;
  const auto started = std::chrono::steady_clock::now();

  // Declared before app, so it is destroyed after it: the folder outlives the application that
  // keeps its progress there.
  ScratchFolder scratch(options.seed);
  Engine::Application app;
  GameOptions game;
  game.dataDirectory = scratch.path;
  game.assetDirectory = options.assetDirectory;
  const RunSetupResult setup = SetUpRun(app, game, std::make_unique<Engine::HeadlessAudioBackend>(app.GetClock()),
                                        std::make_unique<Engine::SilentHaptics>());
  if (!setup.Ok()) {
    result.error = setup.error;
    return result;
  }
  // Seeded before the game starts, so that random draws made during the opening also follow from
  // the seed.
  app.GetRandom().SetSeed(options.seed);
  StartGame(app);

  const float frame = options.frameSeconds;
  // The first stage comes up whichever stage was asked for; the stage list is read only after
  // that.
  if (!StepUntil(app, frame, [] { return StageReady(0); })) {
    result.error = "the first stage did not start";
    return result;
  }
  // Stages count from 1 in the options and from 0 here: stage 3 is index 2, and stage 0 gives -1,
  // which the range check rejects before the cast to size_t.
  const int32_t stageIndex = options.stage - 1;
  GlobalDataManager& global = *GlobalManagerTable::GlobalDataManager();
  if (stageIndex < 0 || static_cast<size_t>(stageIndex) >= global.scenes.size()) {
    result.error = fmt::format("there is no stage {0}: the game has {1}", options.stage, global.scenes.size());
    return result;
  }
  if (stageIndex > 0) {
    global.LoadSeceneByIndex(stageIndex);
    if (!StepUntil(app, frame, [stageIndex] { return StageReady(stageIndex); })) {
      result.error = fmt::format("stage {0} did not start", options.stage);
      return result;
    }
  }

  // Without an entry for the stage, targetTime keeps the timeline's default.
  if (const auto* stages = app.Services().Find<StageContent>();
      stages && static_cast<size_t>(stageIndex) < stages->stages.size()) {
    timeline.targetTime = stages->stages[static_cast<size_t>(stageIndex)].targetMinutes * 60.0f;
  }

  SimBot bot(options.policy);
  bot.Survey(app);
  SimRecorder recorder(timeline);
  recorder.Begin(StorePlaces::Find(app));
  std::optional<CensusCheck> census;
  if (options.census) census.emplace(app);
  // Taken after the opening, so time 0 is the moment the stage is up and loading doesn't count as
  // play.
  const double start = app.GetClock().GameTime();
  const float end = options.minutes * 60.0f;
  float now = 0.0f;
  float nextReport = 0.0f;
  float nextCensus = CensusSeconds;
  while (now < end) {
    // The bot acts on the time before the step, the recorder sees the state after it.
    bot.Act(app, now);
    app.Step(frame);
    const float previous = now;
    // Read from the clock instead of adding up frame, so the recorder gets the time that really
    // passed in the game.
    now = static_cast<float>(app.GetClock().GameTime() - start);
    recorder.Observe(app, now, now - previous, bot.IsIdle());
    if (options.afterFrame) options.afterFrame(app, now);
    if (census && now >= nextCensus) {
      census->Take(now, timeline);
      nextCensus += CensusSeconds;
    }
    // nextReport starts at 0, so the first report comes after the first frame, while the first
    // census waits a full minute.
    if (options.progress && now >= nextReport) {
      nextReport += 60.0f;
      options.progress({options.stage, now, options.minutes, static_cast<int32_t>(timeline.unlocks.size()),
                        timeline.coinPlaceCount, ManagerTable::InGameFlowManager()->Money()});
    }
    // Checked last, so the frame that completes the stage is still recorded and reported.
    if (options.stopWhenComplete && recorder.IsStageComplete()) break;
  }
  recorder.End(now);
  if (census) census->Take(now, timeline);
  // Done after the loop, when each duration is final; x and z are the position on the floor.
  for (const StuckAgent& agent : timeline.stuck) {
    timeline.problems.push_back(fmt::format("{0} ({1}) stuck in {2} for {3:.0f} s from {4:.0f} s at ({5:.1f}, {6:.1f})",
                                            agent.agent, agent.kind, agent.behavior, agent.seconds, agent.since,
                                            agent.at.x, agent.at.z));
  }
  timeline.secondsByErrand = bot.SecondsByKind();
  timeline.abandonedWalks = bot.AbandonedWalks();
  timeline.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace Tavrin::Sim
