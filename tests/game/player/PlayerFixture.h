#pragma once
// Small worlds for the player tests: a balance configuration, a flow manager holding the
// joystick, popups to open, and helpers to build carried items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ConfigDataObject.h"
#include "game/data/Const.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/InputManager.h"
#include "game/player/JoyStick.h"
#include "game/ui/PopupBase.h"
#include "game/ui/PopupController.h"
#include "tests/support/TestWorld.h"

namespace Tavrin::Testing {

/// Installs a balance configuration for the test's lifetime; edit the fields before use.
class ScopedConfig {
 public:
  ScopedConfig() {
    auto created = std::make_unique<Data::ConfigDataObject>();
    created->playerDefaultSpeed = 200.0f;
    created->playerDefaultStack = 5;
    created->playerSpeedIncreaseScale = 25.0f;
    created->playerStackIncreaseScale = 2;
    created->playerSpeedMaxLevel = 5;
    created->playerStackMaxLevel = 5;
    created->onHandMaxCount = 14;
    created->bundleCount = 3;
    created->isUseAxis = true;
    created->isMoveXYPosition = false;
    created->duration = 0.5f;
    config = created.get();
    Data::ConfigDataObject::SetInstance(std::move(created));
  }
  ~ScopedConfig() { Data::ConfigDataObject::SetInstance(nullptr); }
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;

  Data::ConfigDataObject& operator*() { return *config; }
  Data::ConfigDataObject* operator->() { return config; }

 private:
  Data::ConfigDataObject* config;
};

inline Engine::PointerEventData PointerAt(float x, float y) {
  Engine::PointerEventData pointer;
  pointer.position = {x, y};
  pointer.pressPosition = {x, y};
  return pointer;
}

/// A carried item of a kind (a flying item with no mesh).
inline InteractionObjectBase& MakeItem(Engine::Testing::TestWorld& world, ChocoType kind) {
  Engine::GameObject& object = world.Create(std::string(ToString(kind)));
  auto& item = object.AddComponent<InteractionObjectBase>();
  item.key = kind;
  return item;
}

/// A popup controller with the popups "UpgradePlayer" and "TutoText".
inline PopupController& MakePopups(Engine::Testing::TestWorld& world) {
  Engine::Application& app = world.App();
  app.BeginConstruction();
  Engine::GameObject& root = world.Create("Popups");
  auto& controller = root.AddComponent<PopupController>();
  for (const std::string_view key : {Const::Popup::UpgradePlayer, Const::Popup::TutoText}) {
    Engine::GameObject& popup = world.Create(std::string(key), &root.GetTransform());
    popup.AddComponent<PopupBase>().key = std::string(key);
  }
  app.EndConstruction();
  return controller;
}

/// A scene with an input manager, a flow manager and a joystick it holds (hidden after Start).
struct SteeringWorld {
  explicit SteeringWorld(Engine::Testing::TestWorld& world_) : world(world_) {
    input = &world.Create("InputManager").AddComponent<InputManager>();
    Engine::GameObject& joyObject = world.Create("JoyStick");
    joyStick = &joyObject.AddComponent<JoyStick>();
    knob = &Engine::RectTransform::Create(world.ActiveScene(), "Pad", &joyObject.GetTransform());
    joyStick->pad = knob;
    flow = &world.Create("InGameFlowManager").AddComponent<InGameFlowManager>();
    flow->joyStick = joyStick;
    world.Step();
  }

  void Down(float x, float y) { input->PlayEvent(EventType::PointerDown, PointerAt(x, y)); }
  void Drag(float x, float y) { input->PlayEvent(EventType::Drag, PointerAt(x, y)); }
  void Up(float x, float y) { input->PlayEvent(EventType::PointerUp, PointerAt(x, y)); }

  Engine::Testing::TestWorld& world;
  InputManager* input = nullptr;
  JoyStick* joyStick = nullptr;
  Engine::RectTransform* knob = nullptr;
  InGameFlowManager* flow = nullptr;
};

}  // namespace Tavrin::Testing
