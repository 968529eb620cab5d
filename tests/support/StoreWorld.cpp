/*
 * Builds a playable stage in code for the floor tests and lets a test act on it. The constructor
 * puts the services on the world's application, then BuildStage creates the managers, player and
 * joystick on top of them. TearDownStage destroys only the scene's objects, so progress saved
 * through Save is still in the preference store for the next BuildStage. AddCustomer and MakeItem
 * draw on the pool and so need a built stage.
 */
#include "tests/support/StoreWorld.h"

#include "engine/core/Application.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/HapticManager.h"
#include "game/audio/SoundResourceTable.h"
#include "game/data/ConfigDataObject.h"
#include "game/data/Const.h"
#include "game/data/GameContent.h"
#include "game/floor/FloorBuilders.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/InputManager.h"
#include "game/player/JoyStick.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ObjectPool.h"
#include "engine/render/MeshBuilder.h"

namespace Tavrin::Testing {

namespace {
constexpr int32_t kSampleRate = 8000;
constexpr float kClipSeconds = 30.0f;  ///< Longer than any test looks.
}  // namespace

// Takes from the top, dropping references that have gone empty on the way; nullptr means no live
// item was left. OnHandCount still counts such empty entries until they are popped.
InteractionObjectBase* ScriptedCustomer::Pop() {
  while (!hands.empty()) {
    Engine::Ref<InteractionObjectBase> top = hands.back();
    hands.pop_back();
    if (top) return top.Get();
  }
  return nullptr;
}

// Null, or an item beyond handCapacity, is ignored without a word to the caller.
void ScriptedCustomer::Push(InteractionObjectBase* interactionObject) {
  if (interactionObject && OnHandCount() < handCapacity) hands.emplace_back(interactionObject);
}

// BuildStage makes one clip per key, so a sound that a test wants to ask IsPlaying about needs its
// key in this list.
const std::vector<std::string>& StoreWorld::SoundKeys() {
  static const std::vector<std::string> keys{std::string(Const::Sound::Purchase), std::string(Const::Sound::Get_Money),
                                             std::string(Const::Sound::Cost_Money), std::string(Const::Sound::Drop)};
  return keys;
}

StoreWorld::StoreWorld() {
  Engine::Application& app = world.App();
  auto store = std::make_unique<Engine::MemoryPrefsStore>();
  // Taken before the move, because the application owns the store from then on; the haptics
  // pointer below works the same way. Neither is ever freed here.
  prefs = store.get();
  app.Services().Set<Engine::PrefsStore>(std::move(store));
  app.Services().Set<Engine::AudioBackend>(std::make_unique<Engine::HeadlessAudioBackend>(app.GetClock()));
  auto recording = std::make_unique<Engine::RecordingHaptics>();
  haptics = recording.get();
  app.Services().Set<Engine::Haptics>(std::move(recording));
  app.Services().Set<GameContent>(std::make_unique<GameContent>());
  auto config = std::make_unique<Data::ConfigDataObject>();
  config->onHandMaxCount = 10;
  config->playerDefaultStack = 10;
  config->playerDefaultSpeed = 5.0f;
  config->playerCartScaleList = {1.0f};
  config->bundleCount = BundleCount;
  // The config is a static instance rather than a service of this application, so each fixture
  // installs a fresh one.
  Data::ConfigDataObject::SetInstance(std::move(config));
}

void StoreWorld::BuildStage(const std::function<void()>& layout, int32_t startTableCount) {
  Engine::Application& app = world.App();
  auto* backend = app.Services().Find<Engine::AudioBackend>();
  // Components wake when the batch ends, so the fields set after AddComponent (scenes,
  // startTableCount, joyStick) are in place before any of them starts.
  app.BeginConstruction();
  Engine::GameObject& globals = world.Create("GlobalManagers");
  global = &globals.AddComponent<GlobalDataManager>();
  global->scenes = {"Stage0"};
  sound = &globals.AddComponent<Manager::GlobalSoundManager>();
  globals.AddComponent<HapticManager>();
  auto& table = globals.AddComponent<SoundResourceTable>();
  table.soundFolderArray = {"Floor"};
  for (const std::string& key : SoundKeys()) {
    // 30 s at 8000 samples a second gives 240000 zero samples in one channel.
    const std::vector<int16_t> silence(static_cast<size_t>(kClipSeconds * kSampleRate), 0);
    table.sfxResources.push_back({key, backend->CreateClip(key, silence, kSampleRate, 1).clip});
  }
  const std::vector<int16_t> music(static_cast<size_t>(kSampleRate), 0);
  table.bgmResources.push_back({std::string(Const::Sound::BGM), backend->CreateClip("BGM", music, kSampleRate, 1).clip});

  Engine::GameObject& stage = world.Create("StageManagers");
  pool = &stage.AddComponent<ObjectPool>();
  data = &stage.AddComponent<InGameDataManager>();
  flow = &stage.AddComponent<InGameFlowManager>();
  flow->startTableCount = startTableCount;
  stage.AddComponent<InputManager>();
  joyStick = &world.Create("JoyStick").AddComponent<JoyStick>();
  flow->joyStick = joyStick;
  PlayerLook look;
  look.position = {-30.0f, 0.0f, -30.0f};
  player = &BuildPlayer(world.ActiveScene(), look);
  // Runs last in the batch, so layout can already use pool, flow, data and player.
  if (layout) layout();
  app.EndConstruction();
  // 200 frames are 4 s of game time at the default 0.02 s. A failed assertion leaves only this
  // function; the calling test runs on unless it checks for the failure.
  ASSERT_TRUE(world.StepUntil([this] { return flow->IsInitEnd(); }, 200));
  world.Step(3);  // The player, counters and coin places finish their own start.
}

// The pointers into the stage are cleared because their objects are gone after the step. prefs and
// haptics stay, as they belong to the application's services.
void StoreWorld::TearDownStage() {
  for (Engine::GameObject* root : world.ActiveScene().RootGameObjects()) world.App().Destroy(*root);
  world.Step();
  global = nullptr;
  sound = nullptr;
  data = nullptr;
  flow = nullptr;
  pool = nullptr;
  player = nullptr;
  joyStick = nullptr;
}

void StoreWorld::Save() {
  flow->UpdatePlayerInfo();
  ASSERT_TRUE(global->SaveAll());
}

ScriptedCustomer& StoreWorld::AddCustomer(Engine::Vector3 position, int32_t count, ChocoType kind) {
  Engine::Application& app = world.App();
  app.BeginConstruction();
  Engine::GameObject& body = world.Create("Customer");
  body.SetTag(std::string(Const::Key::Customer));
  body.GetTransform().SetPosition(position);
  auto& rigid = body.AddComponent<Engine::Rigidbody>();
  // Contacts cannot turn the body, so the hand in front of it keeps its direction.
  rigid.SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
  body.AddComponent<Engine::CircleCollider>().SetRadius(0.3f);
  auto& customer = body.AddComponent<ScriptedCustomer>();
  Engine::GameObject& hand = world.Create("Hand", &body.GetTransform());
  hand.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.4f});
  customer.hand = hand.GetTransform();
  app.EndConstruction();
  // Items go on bottom first, 0.2 apart: the third (i = 2) sits at height 0.4 and is the first
  // that Pop returns. Keep count within handCapacity, since an item Push ignores would still hang
  // on the hand.
  for (int32_t i = 0; i < count; ++i) {
    InteractionObjectBase& item = MakeItem(kind);
    item.GetTransform().SetParent(&hand.GetTransform(), false);
    item.GetTransform().SetLocalPosition({0.0f, 0.2f * static_cast<float>(i), 0.0f});
    customer.Push(&item);
  }
  return customer;
}

// Uses the template already registered under the kind's name, or registers a plain box on the
// first call, which later calls then find. The item starts at the origin without a parent; placing
// it is up to the caller.
InteractionObjectBase& StoreWorld::MakeItem(ChocoType kind) {
  const std::string name(ToString(kind));
  const Engine::Template* source = world.App().Templates().Find(name);
  if (!source) {
    source = &RegisterItemTemplate(world.App().Templates(), name, kind, Engine::MeshBuilder::Box({0.3f, 0.2f, 0.3f}));
  }
  Engine::GameObject& item = pool->CreateObject(name, *source, Engine::Vector3::Zero(), Engine::Quaternion::Identity());
  return *item.GetComponent<InteractionObjectBase>();
}

void StoreWorld::SetSteering(bool steering) {
  joyStick->GetGameObject().SetActive(steering);
  // Checks that the flow manager sees the change at once, without a frame step.
  ASSERT_EQ(flow->IsOnJoyStick(), steering);
}

// Calls the callbacks directly, without physics: the body need not overlap the volume, and no
// frame passes. A test that enters must also call Leave when the body should go.
void StoreWorld::Enter(Engine::Component& volume, Engine::Collider& body) {
  for (const auto& component : volume.GetGameObject().Components()) component->OnTriggerEnter(body);
}

void StoreWorld::Leave(Engine::Component& volume, Engine::Collider& body) {
  for (const auto& component : volume.GetGameObject().Components()) component->OnTriggerExit(body);
}

Engine::Collider& StoreWorld::PlayerBody() const { return *player->GetComponent<Engine::Collider>(); }

bool StoreWorld::IsPlaying(std::string_view key) const { return sound->IsPlayingSFX(key); }

// Clears the recorded vibrations too, so that later checks see only what happens after this call.
void StoreWorld::StopSounds() {
  sound->StopAllSFX();
  haptics->Clear();
}

int32_t StoreWorld::Money() const { return flow->Money(); }

}  // namespace Tavrin::Testing
