#pragma once
// Registry of the managers that live for the whole run. Each value is the one live instance,
// found on first use and cached; the curtain is found even while it sleeps (inactive).
#include "engine/core/Component.h"

namespace Tavrin {

class Curatin;
class GlobalDataManager;
class HapticManager;
namespace Manager {
class GlobalSoundManager;
}

class GlobalManagerTable : public Engine::Component {
 public:
  static ::Tavrin::GlobalDataManager* GlobalDataManager();
  static Manager::GlobalSoundManager* GlobalSoundManager();
  static ::Tavrin::HapticManager* HapticManager();
  static ::Tavrin::Curatin* Curatin();
};

}  // namespace Tavrin
