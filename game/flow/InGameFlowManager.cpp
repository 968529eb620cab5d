#include "game/flow/InGameFlowManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/PlayData.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/InGameDataManager.h"
#include "game/player/CameraMover.h"
#include "game/player/JoyStick.h"
#include "game/player/PlayerController.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/InGameMainPanel.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {

/// A restored value outside its range is brought back into it, with one error line.
int32_t ClampRestored(int32_t value, int32_t low, int32_t high, std::string_view what) {
  const int32_t clamped = std::clamp(value, low, std::max(low, high));
  if (clamped != value) {
    Engine::Log::Error("Saved {0} {1} is outside {2}..{3}; using {4}", what, value, low, high, clamped);
  }
  return clamped;
}

}  // namespace

void InGameFlowManager::Start() { StartRoutine(StartUp()); }

Engine::Routine InGameFlowManager::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsGlobalDataLoaded);
  if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->ChangeBGM(Const::Sound::BGM, true, true, 0.4f);
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  tableCount = ManagerTable::InGameDataManager()->TableCount();

  GlobalDataManager& global = *GlobalManagerTable::GlobalDataManager();
  if (!global.GameProgressData()) {
    Engine::Log::Error("Stage {0} has no progress (the game has {1} stages); the stage does not start",
                       global.CurStageIndex(), global.StageCount());
    co_return;
  }
  playerInfoData = &global.GameProgressData()->GetPlayerInfoData();
  playerMoveSpeedLevel = ClampRestored(playerInfoData->MoveSpeedLevel(), 0,
                                       Data::PlayData::AbilityData::PlayerSpeedMaxLevel(), "speed level");
  playerStackLevel = ClampRestored(playerInfoData->StackLevel(), 0,
                                   Data::PlayData::AbilityData::PlayerStackMaxLevel(), "capacity level");
  money = ClampRestored(playerInfoData->Money(), 0, std::numeric_limits<int32_t>::max(), "money");

  Engine::Tweens(*this).SetCapacity(Engine::TweenRunner::DefaultTweenCapacity, Engine::TweenRunner::DefaultSequenceCapacity);
  coinplaceList = App().FindObjectsOfType<CoinPlace>(true);
  InitialOpen();
}

void InGameFlowManager::InitialOpen() {
  GlobalDataManager& global = *GlobalManagerTable::GlobalDataManager();
  GameProgressData& progress = *global.GameProgressData();
  const std::string savedKey = GameProgressData::StageKey(Const::SaveDataKey::IsSaved, global.CurStageIndex());
  if (global.Store().HasKey(savedKey)) {
    openedTableIndex = ClampRestored(progress.GetOpenedTableData().OpenedTableCount(), -1, tableCount - 1,
                                     "opened table index");
    if (openedTableIndex >= 0) {
      for (StorageData& data : progress.GetStorageListData().DataList()) {
        ManagerTable::InGameDataManager()->OpenTableBySaveData(data);
      }
    }
  } else {
    for (int32_t i = 0; i < startTableCount; ++i) OpenTable(true);
  }

  coinPlaceOrder = progress.GetCoinPlaceOrderData().Order();
  DebugManagement::WriteDebug("ORDER : {0}", coinPlaceOrder);
  for (CoinPlace* place : coinplaceList) {
    place->GetGameObject().SetActive(place->Order() == coinPlaceOrder);
    if (place->Order() < coinPlaceOrder) {
      if (place->Type() == CoinPlaceType::HireCasher) place->ForceHireCasher();
      if (place->Type() == CoinPlaceType::NewMap) place->ForceOpenMap();
    }
  }
  if (mainPanel) mainPanel->InitMoneyText(money);
  isInitEnd = true;
}

Tavrin::CameraMover* InGameFlowManager::CameraMover() const { return cameraMover.Get(); }
Engine::Camera* InGameFlowManager::UICamera() const { return uiCamera.Get(); }
Tavrin::JoyStick* InGameFlowManager::JoyStick() const { return joyStick.Get(); }

bool InGameFlowManager::IsOnJoyStick() const {
  return joyStick && joyStick->GetGameObject().ActiveInHierarchy();
}

PlayerController* InGameFlowManager::PlayerController() {
  if (!player) player = App().FindObjectOfType<Tavrin::PlayerController>();
  return player.Get();
}

void InGameFlowManager::AddMoney(int32_t price) {
  if (price == 0) return;
  money = std::max(0, Engine::Mathf::SaturatingAdd(money, price));
  if (mainPanel) mainPanel->ChangeMoneyText(money);
  UpdatePlayerInfo();
}

void InGameFlowManager::SubMoney(int32_t price) {
  money = std::max(0, Engine::Mathf::SaturatingAdd(money, price == std::numeric_limits<int32_t>::min()
                                                               ? std::numeric_limits<int32_t>::max()
                                                               : -price));
  if (mainPanel) mainPanel->ChangeMoneyText(money);
  UpdatePlayerInfo();
}

void InGameFlowManager::UpdatePlayerInfo() {
  GlobalDataManager* global = GlobalManagerTable::GlobalDataManager();
  if (!global || !global->GameProgressData()) return;
  Tavrin::PlayerController* controller = PlayerController();
  const Engine::Vector3 position = controller ? controller->GetTransform().Position() : Engine::Vector3::Zero();
  global->GameProgressData()->GetPlayerInfoData().UpdateData(playerMoveSpeedLevel, playerStackLevel, position);
  global->UpdatePlayerMoney(money);
}

void InGameFlowManager::PlayerLevelUpMoveSpeed() {
  ++playerMoveSpeedLevel;
  if (Tavrin::PlayerController* controller = PlayerController()) controller->LevelUpMoveSpeed(playerMoveSpeedLevel);
  UpdatePlayerInfo();
}

void InGameFlowManager::PlayerLevelUpStack() {
  ++playerStackLevel;
  if (Tavrin::PlayerController* controller = PlayerController()) controller->LevelUpCapacity(playerStackLevel);
  UpdatePlayerInfo();
}

void InGameFlowManager::ResetPlayerStat() {
  playerMoveSpeedLevel = 1;
  playerStackLevel = 1;
  if (Tavrin::PlayerController* controller = PlayerController()) {
    controller->LevelUpMoveSpeed(1);
    controller->LevelUpCapacity(1);
  }
  UpdatePlayerInfo();
}

void InGameFlowManager::OpenTable(bool plusOpenedIndex) {
  if (openedTableIndex + 1 >= tableCount) return;
  GameProgressData* progress = GlobalManagerTable::GlobalDataManager()->GameProgressData();
  if (plusOpenedIndex) {
    ++openedTableIndex;
    progress->GetOpenedTableData().UpdateCurCount(openedTableIndex);
  }
  ManagerTable::InGameDataManager()->OpenTableByIndex(openedTableIndex);
  CoinPlaceOpen();
}

void InGameFlowManager::AddOpenTableIndex() {
  if (openedTableIndex + 1 >= tableCount) return;
  ++openedTableIndex;
  GlobalManagerTable::GlobalDataManager()->GameProgressData()->GetOpenedTableData().UpdateCurCount(openedTableIndex);
  CoinPlaceOpen();
}

void InGameFlowManager::CoinPlaceOpen() {
  ++coinPlaceOrder;
  if (coinPlaceOpenCallBack) {
    // The callback may clear or replace itself: call a copy.
    const std::function<void()> callback = coinPlaceOpenCallBack;
    callback();
  }
  GlobalManagerTable::GlobalDataManager()->GameProgressData()->GetCoinPlaceOrderData().UpdateData(coinPlaceOrder);
  OpenNextCoinPlace();
}

void InGameFlowManager::OpenNextCoinPlace() {
  for (CoinPlace* place : coinplaceList) {
    if (place->Order() != coinPlaceOrder) continue;
    Engine::GameObject& object = place->GetGameObject();
    Engine::Transform& transform = object.GetTransform();
    object.SetActive(true);
    const Engine::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens(object).Scale(transform, scale, 0.3f).SetEase(Engine::Ease::OutBack);
    if (place->isCameraMove && stageUIOpenOrder != coinPlaceOrder) MoveCamera(transform.Position());
  }
}

void InGameFlowManager::MoveCamera(Engine::Vector3 target) {
  if (cameraMover) cameraMover->MoveToTarget(target);
}

void InGameFlowManager::SetCanUseJoyStick(bool can) {
  if (joyStick) joyStick->canUseJoystick = can;
}

void InGameFlowManager::AddTableKey() {
  ++openedTableIndex;
  tableKeyList.push_back(Const::Key::MakeTableKey(openedTableIndex));
}

void InGameFlowManager::AddTableKeyByLoadData(int32_t index) {
  if (openedTableIndex < index) openedTableIndex = index;
  const std::string key = Const::Key::MakeTableKey(index);
  if (std::find(tableKeyList.begin(), tableKeyList.end(), key) == tableKeyList.end()) {
    tableKeyList.push_back(Const::Key::MakeTableKey(openedTableIndex));
  }
}

void InGameFlowManager::CloseTable() {
  if (coinPlaces.empty()) return;
  const std::string key = Const::Key::MakeTableKey(openedTableIndex);
  tableKeyList.erase(std::remove(tableKeyList.begin(), tableKeyList.end(), key), tableKeyList.end());
  --openedTableIndex;
}

void InGameFlowManager::OpenTableUndo() {
  if (coinPlaces.empty()) return;
  CoinPlace* place = coinPlaces.back();
  coinPlaces.pop_back();
  if (place->Type() == CoinPlaceType::CreateTable) CloseTable();
  if (place->Type() == CoinPlaceType::CreateTableTwice) {
    CloseTable();
    CloseTable();
  }
  place->GetGameObject().SetActive(true);
  place->Reset();
}

}  // namespace Tavrin
