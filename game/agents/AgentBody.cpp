/*
 * Assembles an agent as one root object carrying the physics and animation components, with the
 * model, the cap on its head and the hand anchor as children. BuildAgentBody returns references to
 * these parts; the caller then adds its own agent component to the root and passes both to
 * WireAgent. ConfigureAgentLayers is a separate step on the physics world, which building a body
 * does not perform.
 */
#include "game/agents/AgentBody.h"

#include <memory>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/agents/HFSMBase.h"
#include "game/data/Const.h"
#include "game/player/CharacterModel.h"
#include "game/player/WalkAnimation.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

namespace {

using Engine::Vector3;

/// Idle, walking, carrying walk and sitting; the model bobs and sways while walking. One
/// controller for every agent of the run (controllers are immutable once built).
std::shared_ptr<const Engine::AnimatorController> WalkController() {
  static const std::shared_ptr<const Engine::AnimatorController> shared =
      MakeWalkController("Agent", 0.08f, 0.04f, 0.3f);
  return shared;
}

}  // namespace

// Only these two layer pairs are switched off, in the given world alone, so a stage with its own
// physics world needs its own call.
void ConfigureAgentLayers(Engine::PhysicsWorld& physics) {
  physics.SetLayerCollision(AgentLayer, AgentLayer, false);
  physics.SetLayerCollision(AgentLayer, PlayerLayer, false);
}

AgentBody BuildAgentBody(Engine::Scene& scene, const AgentLook& look) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::GameObject& root = scene.CreateGameObject(look.name);
  root.SetLayer(AgentLayer);
  auto& rigid = root.AddComponent<Engine::Rigidbody>();
  rigid.SetBodyType(Engine::RigidbodyType::Kinematic);
  rigid.SetConstraints(Engine::RigidbodyConstraints::FreezePositionY | Engine::RigidbodyConstraints::FreezeRotation);
  root.AddComponent<Engine::CircleCollider>().SetRadius(look.bodyRadius);

  const CharacterModel character =
      BuildCharacterModel(scene, root, look.bodyRadius, look.bodyHeight, look.bodyColor, look.headColor);
  Engine::GameObject& model = character.model;
  Engine::GameObject& head = character.head;
  // Cap and peak are sized and placed as fractions of the head radius, so they keep fitting when a
  // look changes the body's measures.
  const float headRadius = character.headRadius;
  // The cap's peak shows which way the agent faces.
  Engine::GameObject& cap = scene.CreateChild("Cap", head.GetTransform(), {0.0f, headRadius * 0.45f, 0.0f});
  AddColouredMesh(cap, SharedCharacterMesh(CharacterPart::Cap, {headRadius * 0.95f, headRadius * 0.35f, 0.0f}),
                  look.capColor);
  Engine::GameObject& peak =
      scene.CreateChild("CapPeak", head.GetTransform(), {0.0f, headRadius * 0.4f, headRadius * 0.8f});
  AddColouredMesh(peak, SharedCharacterMesh(CharacterPart::Peak, {headRadius * 1.1f, 0.04f, headRadius * 0.6f}),
                  look.capColor);

  // A child of the root rather than of the model, so carried items do not bob with the walk. The
  // default look puts it 0.66 m up (1.2 * 0.55) and 0.5 m ahead (0.3 + 0.2), which is 0.2 m clear
  // of the body.
  Engine::GameObject& hand =
      scene.CreateChild("OnHand", root.GetTransform(), {0.0f, look.bodyHeight * 0.55f, look.bodyRadius + 0.2f});

  auto& animator = root.AddComponent<Engine::Animator>();
  animator.SetController(WalkController());
  auto& animation = root.AddComponent<AnimationPlayer>();
  animation.animator = animator;

  Engine::NavMeshAgent* agent = nullptr;
  if (look.walks) {
    agent = &root.AddComponent<Engine::NavMeshAgent>();
    agent->SetRadius(look.bodyRadius);
    // The head adds its full diameter on top of the capsule, so navigation sees the whole figure
    // and not just the body.
    agent->SetHeight(look.bodyHeight + headRadius * 2.0f);
    agent->SetStoppingDistance(look.stoppingDistance);
  }
  app.EndConstruction();
  return {root, model.GetTransform(), hand.GetTransform(), animation, agent};
}

// For a look that does not walk, body.agent is nullptr and is handed on as such, so the component
// must cope without a navigation agent.
void WireAgent(HFSMBase& agentComponent, const AgentBody& body) {
  agentComponent.agent = body.agent;
  agentComponent.animationPlayer = body.animation;
  agentComponent.onHand = body.onHand;
}

}  // namespace Tavrin
