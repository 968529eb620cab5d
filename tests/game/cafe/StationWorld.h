/*
 * Sets up a hot chocolate station inside a StoreWorld stage and keeps plain pointers to its parts
 * for derived tests. The constructor registers the two item kinds, and a test then calls
 * BuildCafe, which creates the objects and wires them together. One input storage is shared by the
 * station, the feeding pad and both machines; one cup storage is shared by the station, the
 * machines and the pick-up pad. Restart saves, tears the stage down and builds again, so pointers
 * copied by a test before it refer to the old stage.
 */
#pragma once
// A stage with a cafe: the controller, a station with three machine levels, a four-place input
// storage, a three-place cup storage, two machines with four liquid slots, the feeding pad and
// the pick-up pad. Item definitions and templates exist for chocolates and cups.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Text.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeMachine.h"
#include "game/cafe/CafeMachineStorage.h"
#include "game/cafe/CafeTableFootHold.h"
#include "game/cafe/HotChocoFootHold.h"
#include "game/cafe/HotChocoStorage.h"
#include "game/cafe/HotChocoTable.h"
#include "game/data/GameContent.h"
#include "game/data/GameProgressData.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/shell/GlobalDataManager.h"
#include "tests/support/StoreWorld.h"

namespace Tavrin::Testing {

/// A stage with a cafe whose station has three machine levels, a four-place input storage and a
/// three-place cup storage.
class StationWorld : public StoreWorld {
 protected:
  static constexpr int32_t InputPlaces = 4;
  // Read as the column count when the cup storage is built, so a change takes effect at the next
  // BuildCafe, including the one inside Restart.
  int32_t cupPlaces = 3;  ///< Set before BuildCafe.
  static constexpr int32_t LiquidSlots = 4;

  // Runs before a stage exists. GameContent must already be registered as a service, because the
  // pointer is used without a check.
  StationWorld() {
    auto* content = world.App().Services().Find<GameContent>();
    for (ChocoType kind : {ChocoType::Dulcett, ChocoType::HotChocoCup}) {
      ObjectData definition;
      definition.type = kind;
      // The same string goes into the definition and into the template registration; if the two
      // differed, the definition would name a template that was not registered here.
      definition.templateName = std::string(ToString(kind));
      content->objectDatas.push_back(definition);
      RegisterItemTemplate(world.App().Templates(), definition.templateName, kind,
                           Engine::MeshBuilder::Box({0.2f, 0.2f, 0.2f}));
    }
  }

  // Creates the objects inside the BuildStage callback, then waits for the controller. A failed
  // ASSERT_TRUE returns from this helper only, so the calling test still goes on to its next line.
  void BuildCafe() {
    BuildStage([this] {
      Engine::GameObject& root = world.Create("Cafe");
      cafe = &root.AddComponent<CafeController>();
      Engine::GameObject& stationObject = world.Create("HotChocoTable", &root.GetTransform());
      station = &stationObject.AddComponent<HotChocoTable>();
      // Both lists grow together, so index i means the same level in each: level 2 gets object
      // Machine_2 and the storage position (2, 0, 2).
      for (int32_t level = 0; level < 3; ++level) {
        station->levelObject.emplace_back(
            world.Create("Machine_" + std::to_string(level), &stationObject.GetTransform()));
        station->levelStorageTrans.push_back({static_cast<float>(level), 0.0f, 2.0f});
      }
      station->effect = world.Create("Effect", &stationObject.GetTransform()).AddComponent<Engine::ParticleSystem>();
      StorageLayout inputLayout;
      inputLayout.name = "CafeMachineStorage";
      inputLayout.targetData = ChocoType::Dulcett;
      inputLayout.columns = InputPlaces;
      input = &BuildStorage<CafeMachineStorage>(world.ActiveScene(), inputLayout, &stationObject.GetTransform());
      input->isMachine = true;
      StorageLayout cupLayout;
      cupLayout.name = "HotChocoStorage";
      cupLayout.targetData = ChocoType::HotChocoCup;
      cupLayout.columns = cupPlaces;
      cups = &BuildStorage<HotChocoStorage>(world.ActiveScene(), cupLayout, &stationObject.GetTransform());
      station->cafeMachineStorage = *input;
      station->targetStorage = *cups;
      // Switched off once the storages are linked. The pads and machines below are still created
      // under it, so they too sit beneath an inactive parent until the station is shown.
      stationObject.SetActive(false);
      cafe->hotChocoTable = *station;

      FootHoldLayout feedLayout;
      feedLayout.name = "CafeTableFootHold";
      feedLayout.position = {0.0f, 0.0f, -2.0f};
      feed = &BuildFootHold<CafeTableFootHold>(world.ActiveScene(), feedLayout, &stationObject.GetTransform());
      feed->targetData = ChocoType::Dulcett;
      feed->storage = *input;
      feed->ignoreUpdate = true;
      FootHoldLayout pickLayout;
      pickLayout.name = "HotChocoFootHold";
      pickLayout.position = {3.0f, 0.0f, -2.0f};
      pick = &BuildFootHold<HotChocoFootHold>(world.ActiveScene(), pickLayout, &stationObject.GetTransform());
      pick->targetData = ChocoType::HotChocoCup;
      pick->storage = *cups;
      pick->ignoreUpdate = true;
      // Both machines draw on the same two storages and the same feeding pad; only the index,
      // equal to the position in machines, tells them apart.
      for (int32_t m = 0; m < 2; ++m) {
        Engine::GameObject& object = world.Create("CafeMachine_" + std::to_string(m), &stationObject.GetTransform());
        CafeMachine& machine = object.AddComponent<CafeMachine>();
        machine.index = m;
        machine.delayTime = 0.1f;
        machine.cafeMachineStorage = *input;
        machine.hotChocoStorage = *cups;
        machine.footHold = *feed;
        for (int32_t k = 0; k < LiquidSlots; ++k) {
          machine.inLiquidChocoTransArray.emplace_back(
              world.Create("Liquid_" + std::to_string(k), &object.GetTransform()).GetTransform());
        }
        machine.cupTrans = world.Create("CupPlace", &object.GetTransform()).GetTransform();
        Engine::GameObject& label = world.Create("Count", &object.GetTransform());
        machine.textObject = label;
        machine.countText = label.AddComponent<Engine::Text>();
        machines[m] = &machine;
      }
    });
    // The limit of 100 makes a controller that never finishes its start-up fail the test instead
    // of hanging it.
    ASSERT_TRUE(world.StepUntil([this] { return cafe->IsInitEnd(); }, 100));
  }

  // Save has to come first, while the progress of the running stage is still there to be written.
  // BuildCafe then points the members at the new objects.
  void Restart() {
    Save();
    TearDownStage();
    BuildCafe();
  }

  // Looked up again on each call, so a test gets the current record after a Restart as well.
  CafeMachineData& Record() const { return global->GameProgressData()->GetCafeMachineData(); }
  // Reduces the level objects' own active flags to one number. Flags off, on, off give 1; none on
  // gives -1. With on, on, off the result goes from 0 to -2, and a third active object leaves it
  // at -2. It reads ActiveSelf, so an inactive station does not hide the answer.
  int32_t ShownLevel() const {
    int32_t shown = -1;
    for (size_t i = 0; i < station->levelObject.size(); ++i) {
      if (station->levelObject[i]->ActiveSelf()) shown = shown == -1 ? static_cast<int32_t>(i) : -2;
    }
    return shown;  // -2: more than one shown.
  }

  // Null until BuildCafe has run. The objects belong to the world, so nothing here deletes them.
  CafeController* cafe = nullptr;
  HotChocoTable* station = nullptr;
  CafeMachineStorage* input = nullptr;
  HotChocoStorage* cups = nullptr;
  CafeTableFootHold* feed = nullptr;
  HotChocoFootHold* pick = nullptr;
  CafeMachine* machines[2] = {nullptr, nullptr};
};

}  // namespace Tavrin::Testing
