#pragma once
#include "engine/core/Component.h"

// Registry of the managers of the current stage scene. Each value is the one live instance of
// that manager, found on first use and cached; a destroyed one counts as missing, so the values
// refresh themselves after a stage change.
namespace Tavrin {

class ObjectPool;
class RoutineRunner;

class ManagerTable : public Engine::Component {
 public:
  static ::Tavrin::ObjectPool* ObjectPool();
  static ::Tavrin::RoutineRunner* RoutineRunner();
};

}  // namespace Tavrin
