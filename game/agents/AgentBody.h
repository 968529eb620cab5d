#pragma once
// The visible body every agent is built on: a capsule body with a head in the agent's colours, a
// walking animation driven by "Move" and "Move Type", the hand anchor carried items hang under,
// and the physics that trigger volumes see.
// - Bodies are kinematic (they follow the navigation agent or stand still) on their own layer,
//   AgentLayer. Agents pass through each other and through the player (PlayerLayer); pads and
//   other volumes on the default layer still see them.
// - The caller adds its agent component (an HFSMBase subclass) to the root and wires it with
//   WireAgent.
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class NavMeshAgent;
class PhysicsWorld;
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class AnimationPlayer;
class HFSMBase;

/// Physics layer of agent bodies. [0..31]
inline constexpr int32_t AgentLayer = 8;
/// Physics layer the player's body is expected on, so agents can walk through it. [0..31]
inline constexpr int32_t PlayerLayer = 9;

/// Agents touch neither each other nor the player (they still enter trigger volumes).
void ConfigureAgentLayers(Engine::PhysicsWorld& physics);

struct AgentLook {
  std::string name = "Agent";
  Engine::Color bodyColor = Engine::Color::FromHex(0x3FA34D);  ///< The uniform.
  Engine::Color headColor = Engine::Color::FromHex(0xFFD7B0);
  Engine::Color capColor = Engine::Color::FromHex(0x2B2B2B);
  float bodyRadius = 0.3f;        ///< Also the collider's radius. [m, > 0]
  float bodyHeight = 1.2f;        ///< Capsule tip to tip. [m, > 0]
  bool walks = true;              ///< Adds a navigation agent (a cashier only stands).
  float stoppingDistance = 0.1f;  ///< [m, >= 0]
};

/// The parts of a built body, for the agent's builder.
struct AgentBody {
  Engine::GameObject& root;
  Engine::Transform& model;   ///< What the walking animation bobs.
  Engine::Transform& onHand;  ///< Hand anchor in front of the chest.
  AnimationPlayer& animation;
  Engine::NavMeshAgent* agent = nullptr;  ///< nullptr when the look does not walk.
};

/// Builds the body (inside the caller's construction batch, or one of its own).
AgentBody BuildAgentBody(Engine::Scene& scene, const AgentLook& look);

/// Hands the body's navigation agent, animation player and hand anchor to the agent component.
void WireAgent(HFSMBase& agentComponent, const AgentBody& body);

}  // namespace Tavrin
