#pragma once
// The progress state of the stage being played: money, the player's levels, how far the display
// tables are opened and where the stage stands in its fixed order of coin places. Restores them
// at start (after the global data and the scene data manager are ready), changes them in play and
// copies them into the progress records before every save.
// - It writes into the progress of its scene's stage (held from set-up), and only once it has
//   restored it: a save in the frames before copies nothing over the saved money and levels.
// - Restored values are checked against the stage (levels, money, the opened table index within
//   the tables, the order within the coin places); a value that had to change is named.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/data/Enumerations.h"

namespace Engine {
class Camera;
}

namespace Tavrin {

class CameraMover;
class CoinPlace;
class GameProgressData;
class InGameMainPanel;
class JoyStick;
class PlayerController;
class PlayerInfoData;

class InGameFlowManager : public Engine::Component {
 public:
  // Authored.
  Engine::Ref<Tavrin::CameraMover> cameraMover;
  Engine::Ref<Engine::Camera> uiCamera;
  Engine::Ref<Tavrin::JoyStick> joyStick;
  Engine::Ref<Engine::Transform> bagTrans;
  Engine::Ref<InGameMainPanel> mainPanel;
  int32_t startTableCount = 1;   ///< Tables opened when a stage starts fresh.
  int32_t stageUIOpenOrder = 0;  ///< Coin-place order at which the next-stage button shows.

  void Start() override;

  bool IsInitEnd() const { return isInitEnd; }
  int32_t Money() const { return money; }
  int32_t PlayerMoveSpeedLevel() const { return playerMoveSpeedLevel; }
  int32_t PlayerStackLevel() const { return playerStackLevel; }
  int32_t OpenedTableIndex() const { return openedTableIndex; }
  int32_t CoinPlaceOrder() const { return coinPlaceOrder; }
  int32_t StartTableCount() const { return startTableCount; }
  Tavrin::CameraMover* CameraMover() const;
  Engine::Camera* UICamera() const;
  Tavrin::JoyStick* JoyStick() const;
  Engine::Transform* BagTrans() const { return bagTrans.Get(); }
  /// True while the joystick's object is active (the player is steering).
  bool IsOnJoyStick() const;
  /// The one player of the scene, found on first use.
  Tavrin::PlayerController* PlayerController();
  /// The stage was restored from its records at start (else it started fresh).
  bool IsRestoredFromSave() const { return restoredFromSave; }
  /// A coin place that opens the counter of that type has been bought.
  bool IsCounterBought(CounterType type) const;
  /// The next-stage button shows at this order exactly / from this order on.
  bool IsOpenUI() const { return stageUIOpenOrder == coinPlaceOrder; }
  bool IsOpenedUI() const { return coinPlaceOrder >= stageUIOpenOrder; }
  /// Called each time the order advances (the main panel shows the next-stage button).
  void SetCoinPlaceOpenCallBack(std::function<void()> callback) { coinPlaceOpenCallBack = std::move(callback); }
  const std::vector<Tavrin::CoinPlace*>& CoinPlaces() const { return coinplaceList; }

  /// Money gained; 0 changes nothing. Saturates at the largest amount.
  void AddMoney(int32_t price);
  /// Money spent, never below 0.
  void SubMoney(int32_t price);
  /// Copies levels, position and money into the progress records.
  void UpdatePlayerInfo();
  void PlayerLevelUpMoveSpeed();
  void PlayerLevelUpStack();
  void ResetPlayerStat();
  /// Opens the next table index (with plusOpenedIndex) and advances the order.
  void OpenTable(bool plusOpenedIndex);
  /// Counts one more opened table index without opening a table, and advances the order.
  void AddOpenTableIndex();
  void CoinPlaceOpen();
  void OpenNextCoinPlace();
  void MoveCamera(Engine::Vector3 target);
  void SetCanUseJoyStick(bool can);
  void OpenTableUndo();
  void OnAutoChasier() {}
  void AddTableKey();
  void AddTableKeyByLoadData(int32_t index);
  void CloseTable();
  const std::vector<std::string>& TableKeyList() const { return tableKeyList; }

 private:
  Engine::Routine StartUp();
  void InitialOpen();

  std::vector<Tavrin::CoinPlace*> coinPlaces;  ///< Undo stack of bought coin places; nothing pushes.
  Engine::Ref<Tavrin::PlayerController> player;
  int32_t money = 0;
  int32_t playerMoveSpeedLevel = 0;
  int32_t playerStackLevel = 0;
  int32_t openedTableIndex = -1;
  int32_t coinPlaceOrder = 0;
  int32_t tableCount = 0;
  std::vector<std::string> tableKeyList;
  std::vector<Tavrin::CoinPlace*> coinplaceList;
  GameProgressData* gameProgressData = nullptr;  ///< This scene's stage, held from set-up.
  PlayerInfoData* playerInfoData = nullptr;
  bool isInitEnd = false;
  bool restoredFromSave = false;
  std::function<void()> coinPlaceOpenCallBack;
};

}  // namespace Tavrin
