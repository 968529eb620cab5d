#pragma once
// The stage's staff roster: hires staff agents from their templates through the object pool,
// keeps them by staff key ("Production", "Vendor", "Casher") in hiring order, holds one speed and
// one capacity level per key and applies them to every agent of the key. Only the production
// staff's count and levels are saved (the stage's StaffData); vendors are placed again at every
// start (one per authored vendor wait point) and cashiers by their coin places.
// - Limits on hires and levels are the offices' business, not the roster's. Should more agents of
//   a key be hired than there are spawn spots, the extra ones share the last spot.
// - A saved count or level outside what the balance allows is brought back into range, with one
//   error line.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/data/Enumerations.h"
#include "game/flow/CoinPlaceTargets.h"
#include "game/shell/KeyValuePair.h"

namespace Tavrin {

class HFSMBase;
class GameProgressData;
class StaffData;

class StaffManager : public Engine::Component, public StaffHiring {
 public:
  // Authored.
  /// One template per staff key; templates live for the run.
  std::vector<KeyValuePair<const Engine::Template*>> staffTemplate;
  /// Spawn spots: the n-th agent of a key (from 0) stands at entry n (the last entry when n is
  /// past the list, the roster's own position when the list is empty).
  std::vector<Engine::Ref<Engine::Transform>> productionStaffSpawnPosList;
  /// Vendor wait points by vendor kind; one vendor is placed at each when the stage starts.
  std::vector<KeyTypeValuePair<VendorType, Engine::Ref<Engine::Transform>>> vendorWaitPointList;

  void Start() override;

  /// Hires an agent of key at its next spawn spot with the key's levels and sends it walking
  /// ("Move"); with isSaveHire a production hire updates the saved count. nullptr (and an error
  /// line) when key has no template.
  HFSMBase* HireStaff(std::string_view key, bool isSaveHire);
  /// Hires at a pose, saved, with the key's levels and the level-up effect; the agent is not
  /// started (the caller does that). nullptr when key has no template.
  HFSMBase* HireStaff(std::string_view key, Engine::Vector3 pos, Engine::Quaternion rot) override;
  /// Sends the last hired agent of key to "Wait" and back to the pool (with anything it carries).
  /// The saved count is left as it is. Nothing happens when key has no agent.
  void FireStaff(std::string_view key) override;
  /// Agents of key; 0 when none was ever hired.
  int32_t GetStaffCount(std::string_view key) const;
  /// Whether key has a list (it may be empty after firing).
  bool HasStaff(std::string_view key) const;
  /// Always nullptr: the roster keeps no idle agents.
  HFSMBase* GetWaitStaff(std::string_view key) const;
  /// The key's agents in hiring order (destroyed ones read as nothing); empty when none.
  std::vector<HFSMBase*> GetStaffList(std::string_view key) const;
  /// The same list as the roster keeps it (no copy; agents gone read as nothing).
  const std::vector<Engine::Ref<HFSMBase>>& StaffOf(std::string_view key) const;

  /// Raises the key's speed level by one (a key without a level starts from 1) and applies it to
  /// every agent of the key with the level-up effect; saves the new level.
  void LevelUpMoveSpeedStaff(std::string_view staffKey);
  /// The same for the capacity level.
  void LevelUpCapacityStaff(std::string_view staffKey);
  /// The level, or -1 when the key has none.
  int32_t GetStaffMoveSpeedLevel(std::string_view key) const;
  int32_t GetStaffCapacityLevel(std::string_view key) const;
  /// Sets both levels of the key (where it has them) to 1 and applies them; saves nothing.
  void ResetStat(std::string_view staffKey);
  /// Hires one production agent at the first spawn spot and starts it.
  void TestHire();
  /// LevelUpMoveSpeedStaff("Production").
  void Test();

  /// The start routine has placed the vendors and the saved production staff.
  bool IsInitEnd() const { return isInitEnd; }

 private:
  using LevelMap = std::vector<std::pair<std::string, int32_t>>;

  Engine::Routine StartUp();
  void PlaceVendors();
  void AddStaff(HFSMBase& staff, std::string_view key, bool isSaveHire);
  /// The agent made from key's template at a pose (nullptr, with an error line, when none).
  HFSMBase* CreateStaff(std::string_view key, Engine::Vector3 pos, Engine::Quaternion rot);
  void ApplyLevels(HFSMBase& staff, std::string_view key) const;
  void PlayLevelUpEffect(HFSMBase& staff) const;
  Engine::Vector3 SpawnPosition(int32_t n) const;
  std::vector<Engine::Ref<HFSMBase>>* FindList(std::string_view key);
  const std::vector<Engine::Ref<HFSMBase>>* FindList(std::string_view key) const;
  static int32_t* FindLevel(LevelMap& levels, std::string_view key);
  static const int32_t* FindLevel(const LevelMap& levels, std::string_view key);
  /// Sets (or enters) key's level.
  static void SetLevel(LevelMap& levels, std::string_view key, int32_t level);
  /// The staff record of the roster's stage (held from its start), or nullptr before progress
  /// is loaded.
  StaffData* StaffRecord();

  std::vector<std::pair<std::string, std::vector<Engine::Ref<HFSMBase>>>> staffDic;  ///< Insertion order.
  LevelMap moveSpeedLevelDic;
  LevelMap capacityLevelDic;
  bool isInitEnd = false;
  GameProgressData* stageProgress = nullptr;
};

}  // namespace Tavrin
