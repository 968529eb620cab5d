/*
 * Keeps one stage's money, player levels, opened-table index and coin place order, and mirrors
 * them into that stage's progress records. StartUp waits for the global and scene data, clamps the
 * saved figures and hands over to InitialOpen, which either restores the tables or opens the first
 * ones of a fresh stage. In play, OpenTable and AddOpenTableIndex move the table index and then go
 * through CoinPlaceOpen, which advances the order, records it and shows the next place. Money and
 * level changes end in UpdatePlayerInfo, which copies nothing until isInitEnd is set, so the
 * restore has to finish first.
 */
#include "game/flow/InGameFlowManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/PlayData.h"
#include "game/data/RestoredValue.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/InGameDataManager.h"
#include "game/player/CameraMover.h"
#include "game/player/JoyStick.h"
#include "game/player/PlayerController.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/Readiness.h"
#include "game/ui/InGameMainPanel.h"

namespace Tavrin {

void InGameFlowManager::Start() { StartRoutine(StartUp()); }

Engine::Routine InGameFlowManager::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsGlobalDataLoaded);
  if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->ChangeBGM(Const::Sound::BGM, true, true, 0.4f);
  // StageProgress is nullptr until the scene data manager has been set up, so this wait has to
  // come before it is read.
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  tableCount = ManagerTable::InGameDataManager()->TableCount();

  gameProgressData = ManagerTable::InGameDataManager()->StageProgress();
  if (!gameProgressData) {
    const GlobalDataManager& global = *GlobalManagerTable::GlobalDataManager();
    Engine::Log::Error("Stage {0} has no progress (the game has {1} stages); the stage does not start",
                       global.CurStageIndex(), global.StageCount());
    // isInitEnd stays false here, so UpdatePlayerInfo keeps returning early and writes no record.
    co_return;
  }
  playerInfoData = &gameProgressData->GetPlayerInfoData();
  const std::string playerKey = gameProgressData->RecordKey(Const::SaveDataKey::PlayerInfo);
  playerMoveSpeedLevel = ClampRestored(playerInfoData->MoveSpeedLevel(), 0,
                                       Data::PlayData::AbilityData::PlayerSpeedMaxLevel(), playerKey, "moveSpeedLevel");
  playerStackLevel = ClampRestored(playerInfoData->StackLevel(), 0, Data::PlayData::AbilityData::PlayerStackMaxLevel(),
                                   playerKey, "stackLevel");
  money = ClampRestored(playerInfoData->Money(), 0, std::numeric_limits<int32_t>::max(), playerKey, "money");

  // Set before InitialOpen, because a fresh start already runs scale tweens through
  // OpenNextCoinPlace.
  Engine::Tweens(*this).SetCapacity(Engine::TweenRunner::DefaultTweenCapacity, Engine::TweenRunner::DefaultSequenceCapacity);
  // Switched-off places belong in the list too, since OpenNextCoinPlace activates later ones from
  // it.
  coinplaceList = App().FindObjectsOfType<CoinPlace>(true);
  InitialOpen();
}

void InGameFlowManager::InitialOpen() {
  GameProgressData& progress = *gameProgressData;
  restoredFromSave = progress.HasProgress();
  if (restoredFromSave) {
    // The record holds an index, not a number of tables: with 12 tables the range is -1 (none
    // open) to 11.
    openedTableIndex = ClampRestored(progress.GetOpenedTableData().OpenedTableCount(), -1, tableCount - 1,
                                     progress.RecordKey(Const::SaveDataKey::OpenTableData), "openedTableCount");
    progress.GetOpenedTableData().UpdateCurCount(openedTableIndex);
    ManagerTable::InGameDataManager()->RestoreOpenedTables(openedTableIndex);
  } else {
    for (int32_t i = 0; i < startTableCount; ++i) OpenTable(true);
  }

  coinPlaceOrder = progress.GetCoinPlaceOrderData().Order();
  if (restoredFromSave) {
    // Reachable: from none bought to all bought (one past the last place), and at least the order
    // the fresh start's table openings give.
    int32_t lastOrder = -1;
    for (const CoinPlace* place : coinplaceList) lastOrder = std::max(lastOrder, place->Order());
    // With places ordered 0 to 20 the upper bound is 21, meaning all are bought; with no places
    // lastOrder stays -1 and startTableCount sets the bound.
    coinPlaceOrder = ClampRestored(coinPlaceOrder, 0, std::max(lastOrder + 1, startTableCount),
                                   progress.RecordKey(Const::SaveDataKey::CoinPlaceInfo), "order");
    progress.GetCoinPlaceOrderData().UpdateData(coinPlaceOrder);
  }
  DebugManagement::WriteDebug("ORDER : {0}", coinPlaceOrder);
  for (CoinPlace* place : coinplaceList) {
    // Only places at the current order stay visible. This also hides a place that a fresh start
    // showed in passing: with startTableCount 2, order 1 was activated before order 2 was reached.
    place->GetGameObject().SetActive(place->Order() == coinPlaceOrder);
    // Lower orders count as bought. Of these, only HireCasher and NewMap places have their effect
    // replayed here.
    if (place->Order() < coinPlaceOrder) {
      if (place->Type() == CoinPlaceType::HireCasher) place->ForceHireCasher();
      if (place->Type() == CoinPlaceType::NewMap) place->ForceOpenMap();
    }
  }
  if (mainPanel) mainPanel->InitMoneyText(money);
  progress.MarkRestored();
  // Set last: from here on UpdatePlayerInfo copies the fields, so they must already hold the
  // stage's own values.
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
  // Negating the smallest int32_t would overflow, so that price counts as the largest amount
  // spent. Overspending ends at 0: 30 minus 50 gives 0, so callers that need the full price must
  // compare with Money first.
  money = std::max(0, Engine::Mathf::SaturatingAdd(money, price == std::numeric_limits<int32_t>::min()
                                                               ? std::numeric_limits<int32_t>::max()
                                                               : -price));
  if (mainPanel) mainPanel->ChangeMoneyText(money);
  UpdatePlayerInfo();
}

void InGameFlowManager::UpdatePlayerInfo() {
  // Before the restore the fields hold nothing of the stage's: copying them would wipe it.
  GlobalDataManager* global = GlobalManagerTable::GlobalDataManager();
  if (!isInitEnd || !playerInfoData || !global) return;
  Tavrin::PlayerController* controller = PlayerController();
  // Until the controller has its saved position back, its transform says nothing about the saved
  // place, so the recorded position is written again. The same happens when no player is found.
  const Engine::Vector3 position = controller && controller->IsPositionRestored()
                                       ? controller->GetTransform().Position()
                                       : playerInfoData->GetPlayerPos();
  playerInfoData->UpdateData(playerMoveSpeedLevel, playerStackLevel, position);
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

// With tableCount 5 the last index is 4, and a call at 4 returns before the coin place order
// moves. Without plusOpenedIndex the data manager is asked for the present index again.
void InGameFlowManager::OpenTable(bool plusOpenedIndex) {
  if (openedTableIndex + 1 >= tableCount) return;
  if (plusOpenedIndex) {
    ++openedTableIndex;
    if (gameProgressData) gameProgressData->GetOpenedTableData().UpdateCurCount(openedTableIndex);
  }
  ManagerTable::InGameDataManager()->OpenTableByIndex(openedTableIndex);
  CoinPlaceOpen();
}

void InGameFlowManager::AddOpenTableIndex() {
  if (openedTableIndex + 1 >= tableCount) return;
  ++openedTableIndex;
  if (gameProgressData) gameProgressData->GetOpenedTableData().UpdateCurCount(openedTableIndex);
  CoinPlaceOpen();
}

// The order rises before the callback, so IsOpenUI and IsOpenedUI already answer for the new order
// there. It is recorded afterwards, and then the place at the new order appears.
void InGameFlowManager::CoinPlaceOpen() {
  ++coinPlaceOrder;
  if (coinPlaceOpenCallBack) {
    // The callback may clear or replace itself: call a copy.
    const std::function<void()> callback = coinPlaceOpenCallBack;
    callback();
  }
  if (gameProgressData) gameProgressData->GetCoinPlaceOrderData().UpdateData(coinPlaceOrder);
  OpenNextCoinPlace();
}

// Several places may share an order and all of them open; past the last order nothing matches and
// nothing happens.
void InGameFlowManager::OpenNextCoinPlace() {
  for (CoinPlace* place : coinplaceList) {
    if (place->Order() != coinPlaceOrder) continue;
    Engine::GameObject& object = place->GetGameObject();
    Engine::Transform& transform = object.GetTransform();
    object.SetActive(true);
    // The scale is read before it is zeroed, since it is the size the tween grows back to.
    const Engine::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens(object).Scale(transform, scale, 0.3f).SetEase(Engine::Ease::OutBack);
    if (place->isCameraMove && stageUIOpenOrder != coinPlaceOrder) MoveCamera(transform.Position());
  }
}

// A place counts as bought once the order has passed it: one at order 5 counts from order 6 on,
// not while it is on offer.
bool InGameFlowManager::IsCounterBought(CounterType type) const {
  return std::any_of(coinplaceList.begin(), coinplaceList.end(), [&](const CoinPlace* place) {
    const bool opensCounter = place->Type() == CoinPlaceType::Counter || place->Type() == CoinPlaceType::CafeCounter;
    return opensCounter && place->counterType == type && place->Order() < coinPlaceOrder;
  });
}

void InGameFlowManager::MoveCamera(Engine::Vector3 target) {
  if (cameraMover) cameraMover->MoveToTarget(target);
}

void InGameFlowManager::SetCanUseJoyStick(bool can) {
  if (joyStick) joyStick->canUseJoystick = can;
}

// Unlike AddOpenTableIndex, this touches neither the progress record nor the coin place order;
// from the initial -1 the first key is for index 0.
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
