/*
 * Builds a character's nodes and gives each a renderer with its own material but a mesh from a
 * cache shared by size. BuildCharacterModel returns the model and head nodes along with the head
 * radius, so callers can place their additions to scale.
 */
#include "game/player/CharacterModel.h"

#include <map>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace Tavrin {

void AddColouredMesh(Engine::GameObject& node, Engine::MeshPtr mesh, Engine::Color color) {
  Engine::Material material;
  material.baseColor = color;
  node.AddComponent<Engine::MeshRenderer>(std::move(mesh), material);
}

Engine::MeshPtr SharedCharacterMesh(CharacterPart part, Engine::Vector3 size) {
  using Key = std::tuple<CharacterPart, float, float, float>;
  static std::map<Key, Engine::MeshPtr> meshes;
  // Indexing creates an empty entry for a new key, and the switch fills it through the reference.
  // All three sizes are part of the key, even those a part ignores, so callers should pass the
  // same filler (0 here) or equal meshes are built twice.
  Engine::MeshPtr& mesh = meshes[Key{part, size.x, size.y, size.z}];
  if (mesh) return mesh;
  switch (part) {
    case CharacterPart::Body:
      mesh = Engine::MeshBuilder::Capsule(size.x, size.y);
      break;
    case CharacterPart::Head:
      mesh = Engine::MeshBuilder::Sphere(size.x);
      break;
    case CharacterPart::Cap:
      mesh = Engine::MeshBuilder::Cylinder(size.x, size.y);
      break;
    case CharacterPart::Peak:
      mesh = Engine::MeshBuilder::Box(size);
      break;
  }
  return mesh;
}

CharacterModel BuildCharacterModel(Engine::Scene& scene, Engine::GameObject& root, float bodyRadius, float bodyHeight,
                                   Engine::Color bodyColor, Engine::Color headColor) {
  Engine::GameObject& model = scene.CreateChild("Model", root.GetTransform(), Engine::Vector3::Zero());
  // Lifted by half its height, so that the capsule stands on the root's origin.
  Engine::GameObject& body = scene.CreateChild("Body", model.GetTransform(), {0.0f, bodyHeight * 0.5f, 0.0f});
  AddColouredMesh(body, SharedCharacterMesh(CharacterPart::Body, {bodyRadius, bodyHeight, 0.0f}), bodyColor);
  body.GetComponent<Engine::MeshRenderer>()->SetCastsBlobShadow(true);
  // A body of radius 0.3 and height 1 gets a head of radius 0.24 centred at 1.168; its lowest
  // point, 0.928, is below the body's top, so no gap shows at the neck.
  const float headRadius = bodyRadius * 0.8f;
  Engine::GameObject& head =
      scene.CreateChild("Head", model.GetTransform(), {0.0f, bodyHeight + headRadius * 0.7f, 0.0f});
  AddColouredMesh(head, SharedCharacterMesh(CharacterPart::Head, {headRadius, 0.0f, 0.0f}), headColor);
  return {model, head, headRadius};
}

}  // namespace Tavrin
