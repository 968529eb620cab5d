#include "tests/game/offices/OfficeWorld.h"

#include <vector>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/agents/HFSMBase.h"
#include "game/agents/StaffManager.h"
#include "game/agents/StateBase.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/audio/HapticManager.h"
#include "game/audio/SoundResourceTable.h"
#include "game/data/Const.h"
#include "game/data/GameContent.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/InputManager.h"
#include "game/player/JoyStick.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/shell/DeveloperMode.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ObjectPool.h"
#include "game/stages/StageKit.h"
#include "game/ui/InGameMainPanel.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupToast.h"

namespace Tavrin::Testing {

namespace {

constexpr int32_t kSampleRate = 8000;
constexpr float kClipSeconds = 10.0f;  ///< Longer than any test looks.
constexpr float kOpenSeconds = 0.4f;   ///< Past every opening tween.

/// A state with nothing to do: the stand-in agent just stands where it is hired.
class IdleState final : public StateBase {
 public:
  using StateBase::StateBase;
  void GenerateBehavior() override {}
};

// Registers Wait and Move with the same inert state, so an agent that changes between the two
// still does nothing.
class StandInStaff final : public HFSMBase {
 protected:
  void GenerateState() override {
    AddState(Const::StateType::Wait, std::make_unique<IdleState>(*this));
    AddState(Const::StateType::Move, std::make_unique<IdleState>(*this));
  }
};

}  // namespace

OfficeWorld::OfficeWorld() {
  Engine::Application& app = world.App();
  app.GetScreen().SetSize(540, 960);
  auto store = std::make_unique<Engine::MemoryPrefsStore>();
  // The raw pointer is taken before the move, because the service registry owns the store from
  // then on. It must not be deleted here; haptics below follows the same pattern.
  prefs = store.get();
  app.Services().Set<Engine::PrefsStore>(std::move(store));
  app.Services().Set<Engine::AudioBackend>(std::make_unique<Engine::HeadlessAudioBackend>(app.GetClock()));
  auto recording = std::make_unique<Engine::RecordingHaptics>();
  haptics = recording.get();
  app.Services().Set<Engine::Haptics>(std::move(recording));
  auto content = std::make_unique<GameContent>();
  ScriptableAIData production;
  production.staffType = Const::StaffType::Production;
  // Speed is 3 plus 0.5 per speed level and capacity is 2 plus 1 per capacity level. One speed
  // level and two capacity levels therefore give 3.5 and 4, which the panel tests expect as text.
  production.aiDefualtSpeed = 3.0f;
  production.aiSpeedIncreaseScale = 0.5f;
  production.aiDefaultHandStack = 2;
  production.aiHandStackIncreaseScale = 1;
  content->aiDatas.push_back(production);
  app.Services().Set<GameContent>(std::move(content));

  auto created = std::make_unique<Data::ConfigDataObject>();
  created->onHandMaxCount = 10;
  // Player values grow the same way: one level takes speed from 5 to 6 and capacity from 4 to 6.
  created->playerDefaultSpeed = 5.0f;
  created->playerDefaultStack = 4;
  created->playerSpeedIncreaseScale = 1.0f;
  created->playerStackIncreaseScale = 2;
  created->playerCartScaleList = {1.0f};
  created->playerSpeedMaxLevel = 3;
  // Each price list holds as many entries as its maximum level, here three for three. A shorter
  // list makes the row log an error and show its top level early.
  created->playerUpgradeSpeedPriceList = {PlayerSpeedPrice0, 20, 30};
  created->playerStackMaxLevel = 2;
  created->playerUpgradeStackPriceList = {15, 25};
  created->aiUpgradeMoveSpeedMaxLevel = 3;
  created->aiUpgradeMoveSpeedPriceList = {StaffSpeedPrice0, 50, 60};
  created->aiUpgradeStackMaxLevel = 2;
  created->aiUpgradeStackPriceList = {45, 55};
  created->hireStaffMaxCount = 2;
  created->hireStaffPriceList = {HirePrice0, 200};
  created->levelSlotTemplate = "LevelSlot";
  created->levelSlotOnColor = Engine::Color(1.0f, 0.78f, 0.2f);
  created->levelSlotOffColor = Engine::Color(0.78f, 0.74f, 0.7f);
  created->bundleCount = 1;
  // Ownership goes to the global instance on the next line; config stays as the handle through
  // which a test edits the values before BuildStage.
  config = created.get();
  Data::ConfigDataObject::SetInstance(std::move(created));

  stageLayout.stages = {{"", 0, false}, {"", 500, false}, {"", 1000, false}, {"", 0, true}};
  stageLayout.hereToastString = "You are here!";
  stageLayout.updateSoonToastString = "Coming soon!";

  // The template is a factory that creates a new body in the scene it is handed. Its address is
  // kept because BuildStage passes it to the roster.
  staffTemplate = &app.Templates().Register("StandInProduction", [](Engine::Scene& scene) -> Engine::GameObject& {
    Engine::GameObject& body = scene.CreateGameObject("StandInProduction");
    body.AddComponent<StandInStaff>().myType = Const::StaffType::Production;
    return body;
  });
}

// The configuration is global and would otherwise outlive the test. This body runs before the
// members are destroyed, so world still exists when the instance is cleared.
OfficeWorld::~OfficeWorld() { Data::ConfigDataObject::SetInstance(nullptr); }

void OfficeWorld::BuildStage(bool waitForStart) {
  Engine::Application& app = world.App();
  // The flag is copied into the service here, before the popups are built, so changing
  // developerMode after BuildStage has no effect.
  app.Services().Set<DeveloperMode>(std::make_unique<DeveloperMode>(DeveloperMode{developerMode}));
  auto* backend = app.Services().Find<Engine::AudioBackend>();
  // Components are added first and have their fields filled afterwards. The batch stays open until
  // the last reference is set and the popups exist.
  app.BeginConstruction();
  Engine::GameObject& globals = world.Create("GlobalManagers");
  global = &globals.AddComponent<GlobalDataManager>();
  global->scenes = {"Stage0", "Stage1"};
  global->curStageIndex = curStageIndex;
  sound = &globals.AddComponent<Manager::GlobalSoundManager>();
  haptic = &globals.AddComponent<HapticManager>();
  auto& table = globals.AddComponent<SoundResourceTable>();
  table.soundFolderArray = {"Offices"};
  // One buffer of 10 x 8000 = 80000 silent mono samples serves the effects and the music.
  const std::vector<int16_t> silence(static_cast<size_t>(kClipSeconds * kSampleRate), 0);
  for (const std::string_view key : {Const::Sound::Button3, Const::Sound::Success}) {
    table.sfxResources.push_back(
        {std::string(key), backend->CreateClip(std::string(key), silence, kSampleRate, 1).clip});
  }
  table.bgmResources.push_back(
      {std::string(Const::Sound::BGM), backend->CreateClip("BGM", silence, kSampleRate, 1).clip});

  Engine::GameObject& stage = world.Create("StageManagers");
  stage.AddComponent<ObjectPool>();
  data = &stage.AddComponent<InGameDataManager>();
  flow = &stage.AddComponent<InGameFlowManager>();
  flow->startTableCount = 0;
  flow->stageUIOpenOrder = stageUIOpenOrder;
  stage.AddComponent<InputManager>();
  flow->joyStick = world.Create("JoyStick").AddComponent<JoyStick>();
  PlayerLook look;
  look.position = {-30.0f, 0.0f, -30.0f};
  player = &BuildPlayer(world.ActiveScene(), look);

  Engine::GameObject& staff = world.Create("StaffManager");
  roster = &staff.AddComponent<StaffManager>();
  // Production is the only template registered, so hiring any other kind of staff logs an error.
  roster->staffTemplate.emplace_back().Init(std::string(Const::StaffKey::Production), staffTemplate);
  // Spawn points lie at x = 0, 1 and 2 with z = 10, one more than the configured hiring maximum of
  // two.
  for (int32_t i = 0; i < 3; ++i) {
    Engine::GameObject& spot = world.Create("Spawn" + std::to_string(i), &staff.GetTransform());
    spot.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 10.0f});
    roster->productionStaffSpawnPosList.emplace_back(spot.GetTransform());
  }

  mainPanel = &BuildMainPanel(world.ActiveScene());
  flow->mainPanel = mainPanel;
  layer = BuildPopupController(world.ActiveScene());
  popups = AddStagePopups(layer, stageLayout);
  app.EndConstruction();
  if (!waitForStart) return;
  // A failed assertion leaves only this method, not the test that called it, so the test body
  // would carry on with managers that have not started.
  ASSERT_TRUE(world.StepUntil([this] { return flow->IsInitEnd() && roster->IsInitEnd(); }, 200));
  world.Step(2);
}

// Averages two opposite corners, so the result does not depend on the pivot: corners (100, 200)
// and (300, 260) give (200, 230). A missing rectangle is recorded as a non-fatal failure, since
// ASSERT macros cannot be used in a function that returns a value.
Engine::Vector2 OfficeWorld::ScreenCentre(const Engine::Component& target) {
  const auto* rect = target.GetGameObject().GetComponent<Engine::RectTransform>();
  if (!rect) {
    ADD_FAILURE() << target.GetGameObject().Name() << " has no rectangle";
    return Engine::Vector2::Zero();
  }
  const auto corners = rect->WorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// The event system receives only a position, not the target. Whatever lies on top at that point
// gets the tap, so the target has to be visible and uncovered.
void OfficeWorld::Tap(const Engine::Component& target) {
  const Engine::Vector2 at = ScreenCentre(target);
  Events().PointerDown(0, at);
  Events().PointerUp(0, at);
  world.Step();
}

// Checks the reference before it is dereferenced; an empty one fails the test instead of crashing
// it.
void OfficeWorld::Tap(const Engine::Ref<Engine::Button>& button) {
  ASSERT_TRUE(button.Get()) << "no button";
  Tap(*button.Get());
}

void OfficeWorld::Open(std::string_view key) {
  ASSERT_NE(layer.controller->OpenPopup(key), nullptr) << key;
  world.StepSeconds(kOpenSeconds);
}

// Empties the balance before adding, so the result does not depend on what was there: 105 becomes
// 0, then 5. The assertion catches a change that the flow manager did not carry out in full.
void OfficeWorld::SetMoney(int32_t amount) {
  flow->SubMoney(flow->Money());
  flow->AddMoney(amount);
  ASSERT_EQ(flow->Money(), amount);
}

int32_t OfficeWorld::Money() const { return flow->Money(); }

// Asks whether the toast is open before reading its text, so the words of a toast already closed
// are not reported.
std::string OfficeWorld::ToastText() const {
  if (!layer.controller->IsOpenedPopup(Const::Popup::Toast)) return "";
  const PopupToastaParam* toast = layer.toast->ToastParam();
  return toast ? toast->Contents() : "";
}

void OfficeWorld::DismissToast() { layer.controller->ClosePopup(Const::Popup::Toast); }

bool OfficeWorld::IsOpen(std::string_view key) const { return layer.controller->IsOpenedPopup(key); }

}  // namespace Tavrin::Testing
