#pragma once
// Draws the live particles of the ParticleSystem on the same object as soft camera-facing discs.
// Add it beside each ParticleSystem that should be seen; while enabled it is listed in its
// scene's RenderList.
#include "engine/core/Component.h"
#include "engine/render/BillboardSource.h"

namespace Engine {

class ParticleSystem;

class ParticleRenderer final : public Component, public BillboardSource {
 public:
  void CollectBillboards(std::vector<Billboard>& out) const override;
  Scene& SourceScene() const override { return GetScene(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<ParticleSystem> system;
};

}  // namespace Engine
