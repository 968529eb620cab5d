#pragma once
// Internal to engine/nav: the Detour crowd of a NavigationWorld.
#include <DetourCrowd.h>

#include <cstdint>

namespace Engine {

class NavMeshAgent;

struct NavigationCrowd {
  NavigationCrowd() = default;
  ~NavigationCrowd() { dtFreeCrowd(crowd); }
  NavigationCrowd(const NavigationCrowd&) = delete;
  NavigationCrowd& operator=(const NavigationCrowd&) = delete;

  /// The crowd settings of an agent.
  static dtCrowdAgentParams Parameters(const NavMeshAgent& agent);

  dtCrowd* crowd = nullptr;
  int32_t capacity = 0;
};

}  // namespace Engine
