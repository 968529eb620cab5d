#pragma once
// The hot-chocolate machine station: its input and cup storages, one model per machine level
// (level 0 runs one machine, level 1 adds a second), the opening effect and an optional pointer.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector.h"
#include "game/cafe/CafeMachineStorage.h"
#include "game/cafe/CafeParts.h"
#include "game/floor/ChocoPointer.h"
#include "game/floor/Storage.h"
#include "game/flow/CoinPlaceTargets.h"

namespace Tavrin {

class CafeMachine;

class HotChocoTable : public CafeStationBase, public HotChocoStation {
 public:
  // Authored.
  Engine::Ref<Engine::Transform> staffPos;
  Engine::Ref<Storage> targetStorage;  ///< The cup storage; must be a HotChocoStorage.
  Engine::Ref<CafeMachineStorage> cafeMachineStorage;
  std::vector<Engine::Ref<Engine::GameObject>> levelObject;   ///< One model per machine level.
  std::vector<Engine::Vector3> levelStorageTrans;             ///< Cup storage local position per level.
  Engine::Ref<Tavrin::ChocoPointer> chocoPointer;             ///< Optional.
  Engine::Ref<Engine::Transform> nextLevelChocoPointerTrans;  ///< Pointer's local position after a level-up.
  Engine::Ref<Engine::ParticleSystem> effect;
  std::vector<Engine::Ref<CafeMachine>> machines;  ///< Every machine of every level.
  int32_t index = 0;

  Engine::Transform* StaffPos() const { return staffPos.Get(); }
  Storage* TargetStorage() const { return targetStorage.Get(); }
  int32_t Index() const { return index; }

  /// Restores both storages, and when open re-applies machine level-ups up to the saved level.
  void Init(CafeMachineData& data) override;
  /// Pops the station in and shows the model of the cafe's machine level.
  void LevelUp(bool playEffect) override;
  void PlayEffect() override;
  bool CupsComing() const override;
};

}  // namespace Tavrin
