/*
 * Turns the live particles of a neighbouring ParticleSystem into billboards. Awake looks the
 * system up once, and enabling or disabling puts this source on or off its scene's RenderList.
 * CollectBillboards appends to the caller's vector without clearing it, and adds nothing while the
 * system is missing or inactive.
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderList.h"

namespace Engine {

void ParticleRenderer::Awake() {
  system = GetComponent<ParticleSystem>();
  if (!system) Log::Error("ParticleRenderer on '{0}' has no ParticleSystem beside it; it draws nothing", GetGameObject().Name());
}

void ParticleRenderer::OnEnable() { GetScene().Service<RenderList>().Add(*this); }

void ParticleRenderer::OnDisable() { LeaveRenderList(); }

void ParticleRenderer::CollectBillboards(std::vector<Billboard>& out) const {
  const ParticleSystem* source = system.Get();
  if (!source || !source->IsActiveAndEnabled()) return;
  for (const Particle& particle : source->Particles()) {
    // A particle shrunk to nothing or fully faded would draw nothing, so it costs no billboard.
    if (particle.size <= 0.0f || particle.color.a <= 0.0f) continue;
    out.push_back({particle.position, particle.size, particle.color});
  }
}

}  // namespace Engine
