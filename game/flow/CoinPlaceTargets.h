#pragma once
// The unlock targets of coin places that arrive with later work: the staff roster (hiring a
// cashier, dismissing staff on undo) and the cafe (its tables, its machine and the machine's
// station). Each interface carries the operations with the names and signatures those classes
// will have; the classes implement it and the coin place finds the live one in the scene. Until
// one exists, the Find function answers nullptr and the unlock does that step as a no-op (the
// rest of the unlock, the order advance and the hiding still happen).
#include <cstdint>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {
class Application;
class GameObject;
}  // namespace Engine

namespace Tavrin {

class HFSMBase;

/// The staff roster as coin places use it.
class StaffHiring {
 public:
  virtual ~StaffHiring() = default;
  /// Hires an agent of key at a pose, saved, with the level-up effect; nullptr when none can be.
  virtual HFSMBase* HireStaff(std::string_view key, Engine::Vector3 pos, Engine::Quaternion rot) = 0;
  /// Dismisses the last hired agent of key.
  virtual void FireStaff(std::string_view key) = 0;
};

/// The cafe controller as coin places use it.
class CafeUnlocks {
 public:
  virtual ~CafeUnlocks() = default;
  /// Opens the next cafe table.
  virtual void OpenTable() = 0;
  /// Levels up every cafe table with that index.
  virtual void TableLevelUp(int32_t index) = 0;
  virtual void MachineLevelUp() = 0;
};

/// The hot-chocolate station a CafeMachine place reveals.
class HotChocoStation {
 public:
  virtual ~HotChocoStation() = default;
  /// Shows, clears and plays the station's opening effect.
  virtual void PlayEffect() = 0;
};

/// The stage's staff roster (StaffManager), or another live StaffHiring of the running scenes;
/// nullptr while there is none.
StaffHiring* FindStaffHiring(const Engine::Application& app);
/// The live cafe of the running scenes, or nullptr while there is none.
CafeUnlocks* FindCafeUnlocks(const Engine::Application& app);
/// The station on the object or below it, or nullptr.
HotChocoStation* FindHotChocoStation(const Engine::GameObject& station);

}  // namespace Tavrin
