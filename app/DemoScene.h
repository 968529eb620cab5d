#pragma once
// The engine demo shown until the game's own scenes exist: a lit floor, boxes moving on it, a
// label in the world and a button that counts its clicks.
#include "engine/core/Scene.h"

namespace Demo {

/// Builds the demo into an empty scene.
void BuildDemoScene(Engine::Scene& scene);

}  // namespace Demo
