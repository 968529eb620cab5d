#pragma once
#include "engine/core/Component.h"

// Registry of the managers of the current stage scene. Each value is the one live instance of
// that manager, found on first use and cached; a destroyed one counts as missing, so the values
// refresh themselves after a stage change.
namespace Tavrin {

class CafeController;
class CustomerSpawnManager;
class EffectManager;
class InGameDataManager;
class InGameFlowManager;
class InputManager;
class ObjectPool;
class PopupController;
class RoutineRunner;
class StaffManager;
class TutorialManager;

class ManagerTable : public Engine::Component {
 public:
  static ::Tavrin::InputManager* InputManager();
  static ::Tavrin::InGameDataManager* InGameDataManager();
  static ::Tavrin::InGameFlowManager* InGameFlowManager();
  static ::Tavrin::ObjectPool* ObjectPool();
  static ::Tavrin::EffectManager* EffectManager();
  static ::Tavrin::RoutineRunner* RoutineRunner();
  static ::Tavrin::PopupController* PopupController();
  static ::Tavrin::CustomerSpawnManager* CustomerSpawnManager();
  static ::Tavrin::StaffManager* StaffManager();
  static ::Tavrin::TutorialManager* TutorialManager();
  static ::Tavrin::CafeController* CafeController();
};

}  // namespace Tavrin
