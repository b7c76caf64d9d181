/*
 * Gathers the volume's two effects into the flat settings the renderer applies, and registers
 * their fields by name. While enabled, the volume is listed with the world's render system; if the
 * world has none, enabling and disabling do nothing.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void PostProcessVolume::Register(TypeRegistry& registry) {
  registry.Record<BloomEffect>("BloomEffect")
      .Field("active", &BloomEffect::active)
      .Field("intensity", &BloomEffect::intensity)
      .Field("threshold", &BloomEffect::threshold);
  registry.Record<ColourAdjustmentsEffect>("ColourAdjustmentsEffect")
      .Field("active", &ColourAdjustmentsEffect::active)
      .Field("postExposure", &ColourAdjustmentsEffect::postExposure)
      .Field("saturation", &ColourAdjustmentsEffect::saturation)
      .Field("contrast", &ColourAdjustmentsEffect::contrast);
  registry.Component<PostProcessVolume>("PostProcessVolume")
      .Field("bloom", &PostProcessVolume::bloom)
      .Field("colourAdjustments", &PostProcessVolume::colourAdjustments);
}

PostProcessSettings PostProcessVolume::Settings() const {
  PostProcessSettings s;
  s.enabled = true;
  // An inactive effect leaves the neutral defaults in place whatever its own fields hold: bloom
  // with intensity 2 but inactive yields intensity 0, which skips the bloom passes.
  if (bloom.active) {
    s.bloomIntensity = bloom.intensity;
    s.bloomThreshold = bloom.threshold;
  }
  if (colourAdjustments.active) {
    s.postExposure = colourAdjustments.postExposure;
    s.saturation = colourAdjustments.saturation;
    s.contrast = colourAdjustments.contrast;
  }
  return s;
}

void PostProcessVolume::OnEnable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void PostProcessVolume::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
