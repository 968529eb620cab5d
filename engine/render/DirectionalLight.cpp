/*
 * Keeps the light in its scene's RenderList while enabled, and leaves through the remembered list
 * when disabled.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderList.h"

namespace Engine {

void DirectionalLight::OnEnable() { GetScene().Service<RenderList>().Add(*this); }

void DirectionalLight::OnDisable() {
  if (listedIn) listedIn->Remove(*this);
}

}  // namespace Engine
