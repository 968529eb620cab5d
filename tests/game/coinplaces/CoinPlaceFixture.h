/*
 * Builds stages with coin places and gives tests short helpers to step on a pad, trigger it and
 * read the label, visibility and fill. BuildWithPlaces adds tables first, then the given places,
 * then whatever the test's callback creates. The recording components implement the unlock
 * interfaces and only note the calls they receive, so a test can check what a purchase triggered
 * without the real staff or cafe.
 */
#pragma once
// A stage with coin places, display tables without goods, and recording stand-ins for the staff
// roster and the cafe (the later targets of some unlocks).
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceBuilder.h"
#include "game/flow/CoinPlaceFootHold.h"
#include "game/flow/CoinPlaceTargets.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "tests/support/StoreWorld.h"

namespace Tavrin::Testing {

// Notes hires and dismissals in call order and creates no staff: HireStaff returns null, so
// callers have to cope with a missing staff object.
class RecordingRoster : public Engine::Component, public StaffHiring {
 public:
  // The key is an owned string because the string_view passed in need not outlive the call.
  struct Hire {
    std::string key;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
  };
  std::vector<Hire> hired;
  std::vector<std::string> fired;
  HFSMBase* HireStaff(std::string_view key, Engine::Vector3 pos, Engine::Quaternion rot) override {
    hired.push_back({std::string(key), pos, rot});
    return nullptr;
  }
  void FireStaff(std::string_view key) override { fired.emplace_back(key); }
};

// Keeps calls as text with their argument, so TableLevelUp(3) is compared as "TableLevelUp 3".
class RecordingCafe : public Engine::Component, public CafeUnlocks {
 public:
  std::vector<std::string> calls;
  void OpenTable() override { calls.push_back("OpenTable"); }
  void TableLevelUp(int32_t index) override { calls.push_back("TableLevelUp " + std::to_string(index)); }
  void MachineLevelUp() override { calls.push_back("MachineLevelUp"); }
};

class RecordingStation : public Engine::Component, public HotChocoStation {
 public:
  int32_t effects = 0;
  void PlayEffect() override { ++effects; }
};

class CoinPlaceFixture : public StoreWorld {
 protected:
  /// Builds the stage with these coin places, tableCount display tables and whatever more adds.
  void BuildWithPlaces(const std::vector<CoinPlaceLayout>& layouts, int32_t tableCount = 0,
                       const std::function<void()>& more = {}) {
    // Some tests build several stages in turn. Without clearing, index 0 would still point to a
    // place of the stage torn down before.
    places.clear();
    pads.clear();
    BuildStage([&] {
      for (int32_t i = 0; i < tableCount; ++i) AddTable(i);
      for (const CoinPlaceLayout& layout : layouts) {
        const BuiltCoinPlace built = BuildCoinPlace(world.ActiveScene(), layout);
        places.push_back(&built.place);
        pads.push_back(&built.pad);
      }
      // The default is an empty std::function, and calling that would throw.
      if (more) more();
    });
  }

  void AddTable(int32_t index) {
    Engine::GameObject& object = world.Create("Table_" + std::to_string(index));
    auto& table = object.AddComponent<Table>();
    table.index = index;
    table.hasDestinationData = false;
    Engine::GameObject& visible = world.Create("Visible", &object.GetTransform());
    visible.SetActive(false);
    table.parentObject = visible;
    // BuildWithPlaces adds tables in index order, which lets tests look up table i at
    // data->tables[i].
    data->tables.emplace_back(table);
  }

  // The x position follows from the order: order 0 stands at 0, order 1 at 3. Places with the same
  // order therefore share a spot unless the test changes the layout.
  static CoinPlaceLayout Layout(CoinPlaceType type, int32_t price, int32_t order = 0) {
    CoinPlaceLayout layout;
    layout.name = std::string("CoinPlace_") + std::string(ToString(type));
    layout.type = type;
    layout.price = price;
    layout.order = order;
    layout.position = {3.0f * static_cast<float>(order), 0.0f, 5.0f};
    return layout;
  }

  /// The player steps on pad i; the pad then acts only when the test calls Act.
  void StepOn(size_t i = 0) {
    // Set before the contact, so the pad cannot pay by itself between Enter and the first Act.
    pads[i]->ignoreUpdate = true;
    Enter(*pads[i], PlayerBody());
  }
  void StepOff(size_t i = 0) { Leave(*pads[i], PlayerBody()); }
  void Act(size_t i = 0) { pads[i]->OnInvoke(); }

  std::string Label(size_t i = 0) const { return places[i]->countText->GetText(); }
  bool Shown(size_t i = 0) const { return places[i]->GetGameObject().ActiveSelf(); }
  // The fill bar grows along y, so 5 paid of 20 reads as 0.25.
  float FillShare(size_t i = 0) const { return places[i]->fill->GetTransform().LocalScale().y; }

  // Runs parallel to pads: index i is one place and its pad. Test callbacks that add a place must
  // put both pointers at the same position.
  std::vector<CoinPlace*> places;
  std::vector<CoinPlaceFootHold*> pads;
};

}  // namespace Tavrin::Testing
