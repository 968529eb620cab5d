#pragma once
// A stage for the store-floor tests: the run-wide managers (progress in a memory store, sound on
// the headless backend, recorded vibration), the stage managers, a player, a joystick to steer
// with, and a scripted customer standing in for the agents.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/floor/FloorAgents.h"
#include "game/floor/InteractionObjectBase.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace Engine {
class Collider;
}

namespace Tavrin {
class GlobalDataManager;
class InGameDataManager;
class InGameFlowManager;
class JoyStick;
class ObjectPool;
class PlayerController;
}  // namespace Tavrin

namespace Tavrin::Testing {

/// A customer the test drives: its hands, its queue index, and what the exit did to it.
class ScriptedCustomer : public Engine::Component,
                         public CounterCustomer,
                         public ExitCustomer,
                         public FloorAgent,
                         public CounterCashier {
 public:
  std::vector<Engine::Ref<InteractionObjectBase>> hands;  ///< Bottom first.
  Engine::Ref<Engine::Transform> hand;
  int32_t counterIndex = -1;
  int32_t handCapacity = 10;
  bool inOffice = false;
  int32_t clearCount = 0;
  int32_t lookAtCount = 0;

  void SetCounterIndex(int32_t index) override { counterIndex = index; }
  int32_t OnHandCount() const override { return static_cast<int32_t>(hands.size()); }
  InteractionObjectBase* Pop() override;
  void Push(InteractionObjectBase* interactionObject) override;
  Engine::Transform* OnHand() const override { return hand.Get(); }
  void Clear() override {
    ++clearCount;
    hands.clear();
  }
  bool IsInOffice() const override { return inOffice; }
  void LookAtCounter(Counter&) override { ++lookAtCount; }
};

/// Counts the calls of the spawner's customer count.
class CountingSpawner : public Engine::Component, public CustomerCount {
 public:
  int32_t subtracted = 0;
  void SubCustomerCount() override { ++subtracted; }
};

class StoreWorld : public ::testing::Test {
 protected:
  static constexpr int32_t BundleCount = 4;  ///< Items of a small-chocolate bundle.
  /// Every sound the floor plays, each long enough to be still playing when a test looks.
  static const std::vector<std::string>& SoundKeys();

  StoreWorld();

  /// Builds the managers, the player and the joystick, then whatever layout adds (in the same
  /// construction batch, like a stage scene), and steps until the flow manager has restored.
  void BuildStage(const std::function<void()>& layout = {}, int32_t startTableCount = 0);
  /// Throws the stage away (its objects, not the store) and steps one frame: the next
  /// BuildStage starts the stage again from what was saved.
  void TearDownStage();
  /// Saves like a pause does (player info, then every record in one transaction).
  void Save();

  /// A customer body (tagged "Customer", trigger-ready) at position holding count items of kind.
  ScriptedCustomer& AddCustomer(Engine::Vector3 position, int32_t count = 0, ChocoType kind = ChocoType::Dulcett);
  /// An item of kind from the pool, for hands and carts.
  InteractionObjectBase& MakeItem(ChocoType kind);

  /// The joystick shown (the player steering) or hidden.
  void SetSteering(bool steering);
  /// Calls the trigger callbacks of every component of volume's object as a body's collider
  /// entering / leaving it.
  static void Enter(Engine::Component& volume, Engine::Collider& body);
  static void Leave(Engine::Component& volume, Engine::Collider& body);
  Engine::Collider& PlayerBody() const;

  bool IsPlaying(std::string_view sound) const;
  void StopSounds();
  int32_t Money() const;

  Engine::Testing::LogCapture log;
  Engine::Testing::TestWorld world;
  Engine::MemoryPrefsStore* prefs = nullptr;
  Engine::RecordingHaptics* haptics = nullptr;
  GlobalDataManager* global = nullptr;
  Manager::GlobalSoundManager* sound = nullptr;
  InGameDataManager* data = nullptr;
  InGameFlowManager* flow = nullptr;
  ObjectPool* pool = nullptr;
  PlayerController* player = nullptr;
  JoyStick* joyStick = nullptr;
};

}  // namespace Tavrin::Testing
