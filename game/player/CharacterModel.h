#pragma once
// The body every character of the store shares: a capsule with a head on a "Model" node (which
// the walk animation bobs), casting a soft shadow. Callers add their own touches (a cap, a peak).
// - Characters of one size share their meshes (the colour is the material's): a customer made
//   for the pool builds no geometry, and the renderer draws all bodies of a size at once.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Tavrin {

struct CharacterModel {
  Engine::GameObject& model;
  Engine::GameObject& head;
  float headRadius;  ///< [m]
};

/// Builds "Model/Body" and "Model/Head" under root; radius and height are the body capsule's. [m]
CharacterModel BuildCharacterModel(Engine::Scene& scene, Engine::GameObject& root, float bodyRadius, float bodyHeight,
                                   Engine::Color bodyColor, Engine::Color headColor);
/// A mesh renderer of one colour on node.
void AddColouredMesh(Engine::GameObject& node, Engine::MeshPtr mesh, Engine::Color color);
/// The run's one white mesh of a character part of this kind and these sizes, made on first use.
enum class CharacterPart { Body, Head, Cap, Peak };
Engine::MeshPtr SharedCharacterMesh(CharacterPart part, Engine::Vector3 size);

}  // namespace Tavrin
