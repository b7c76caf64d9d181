/*
 * Gathers the render library's type registration into one call that passes a single registry to
 * the records first and then to each component class's own static Register.
 */
#include "engine/render/RegisterRender.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineEffect.h"
#include "engine/render/MaterialRecord.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TracerEffect.h"
#include "engine/render/WorldTextLabel.h"

namespace engine {

// Nothing here discovers types by itself, so a new component needs a line in this list besides its
// own Register.
void RegisterRenderTypes(TypeRegistry& registry) {
  RegisterRenderRecords(registry);
  MeshRenderer::Register(registry);
  SkinnedMeshRenderer::Register(registry);
  Camera::Register(registry);
  Light::Register(registry);
  ParticleSystem::Register(registry);
  LineEffect::Register(registry);
  TracerEffect::Register(registry);
  PostProcessVolume::Register(registry);
  RenderEnvironment::Register(registry);
  WorldTextLabel::Register(registry);
}

}  // namespace engine
