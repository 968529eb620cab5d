#include "game/player/CharacterModel.h"

#include "engine/core/Application.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace Tavrin {

void AddColouredMesh(Engine::GameObject& node, Engine::MeshPtr mesh, Engine::Color color) {
  Engine::Material material;
  material.baseColor = color;
  node.AddComponent<Engine::MeshRenderer>(std::move(mesh), material);
}

CharacterModel BuildCharacterModel(Engine::Scene& scene, Engine::GameObject& root, float bodyRadius, float bodyHeight,
                                   Engine::Color bodyColor, Engine::Color headColor) {
  Engine::GameObject& model = scene.CreateChild("Model", root.GetTransform(), Engine::Vector3::Zero());
  Engine::GameObject& body = scene.CreateChild("Body", model.GetTransform(), {0.0f, bodyHeight * 0.5f, 0.0f});
  AddColouredMesh(body, Engine::MeshBuilder::Capsule(bodyRadius, bodyHeight), bodyColor);
  body.GetComponent<Engine::MeshRenderer>()->SetCastsBlobShadow(true);
  const float headRadius = bodyRadius * 0.8f;
  Engine::GameObject& head =
      scene.CreateChild("Head", model.GetTransform(), {0.0f, bodyHeight + headRadius * 0.7f, 0.0f});
  AddColouredMesh(head, Engine::MeshBuilder::Sphere(headRadius), headColor);
  return {model, head, headRadius};
}

}  // namespace Tavrin
