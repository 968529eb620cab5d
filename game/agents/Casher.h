#pragma once
// A cashier: has no states and never moves by itself. It stands where it was hired; when its body
// (tagged "Casher") enters a counter's pad, the counter serves customers by itself from then on
// and the cashier turns once towards it.
#include "game/agents/HFSMBase.h"
#include "game/floor/FloorAgents.h"

namespace Tavrin {

class Counter;

class Casher : public HFSMBase, public CounterCashier {
 public:
  Casher() { myType = Const::StaffType::Casher; }

  /// The first call turns the cashier towards the counter (0.3 s); later calls do nothing.
  void LookAtCounter(Counter& counter) override;
  bool IsLookAt() const { return isLookAt; }

 protected:
  void GenerateState() override {}

 private:
  bool isLookAt = false;
};

}  // namespace Tavrin
