#pragma once
// A stage with one counter of the default layout, and a payment helper.
#include "game/data/GameProgressData.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterBuilders.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/MoneyFootHold.h"
#include "tests/support/StoreWorld.h"

namespace Tavrin::Testing {

class CounterFixture : public StoreWorld {
 protected:
  CounterType counterType = CounterType::Dulcett;  ///< The kind of counter BuildWithCounter builds.

  void BuildWithCounter(const std::function<void()>& more = {}) {
    BuildStage([this, more] {
      CounterLayout layout;
      layout.position = {0.0f, 0.0f, 0.0f};
      layout.type = counterType;
      const BuiltCounter built = BuildCounter(world.ActiveScene(), layout);
      counter = &built.counter;
      counterPad = &built.counterPad;
      moneyPad = &built.moneyPad;
      if (more) more();
    });
  }

  /// A customer pays notes and money; every note has landed on the pile afterwards.
  void Pay(int32_t notes, int32_t money) {
    ScriptedCustomer& payer = AddCustomer({0.0f, 0.0f, -3.0f});
    counter->PayMent(notes, money, payer);
    ASSERT_TRUE(world.StepUntil([this] { return counter->IsEndRoutine(); }, notes + 10));
    world.Step(30);
  }

  CounterData* Record() const { return counter->GetCounterData(); }

  Counter* counter = nullptr;
  CounterFootHold* counterPad = nullptr;
  MoneyFootHold* moneyPad = nullptr;
};

}  // namespace Tavrin::Testing
