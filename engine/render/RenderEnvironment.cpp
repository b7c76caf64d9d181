/*
 * Publishes the environment settings to the type registry by name and keeps each enabled instance
 * listed in its world's RenderSystem, which calls Apply on the front entry while gathering a
 * frame.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void RenderEnvironment::Register(TypeRegistry& registry) {
  registry.Component<RenderEnvironment>("RenderEnvironment")
      .Field("ambient", &RenderEnvironment::ambient)
      .Field("skyTop", &RenderEnvironment::skyTop)
      .Field("skyHorizon", &RenderEnvironment::skyHorizon)
      .Field("skyBottom", &RenderEnvironment::skyBottom)
      .Field("fog", &RenderEnvironment::fog)
      .Field("fogColor", &RenderEnvironment::fogColor)
      .Field("fogStart", &RenderEnvironment::fogStart)
      .Field("fogEnd", &RenderEnvironment::fogEnd)
      .Field("shadowDistance", &RenderEnvironment::shadowDistance);
}

// env.sun is left untouched; RenderSystem::Gather sets it from the lights afterwards.
void RenderEnvironment::Apply(Environment& env) const {
  env.ambient = ToColour(ambient);
  env.sky = SkyGradient{ToColour(skyTop), ToColour(skyHorizon), ToColour(skyBottom)};
  env.fog = Fog{fog, ToColour(fogColor), fogStart, fogEnd};
  env.shadowDistance = shadowDistance;
}

// Without a render system nothing happens here; one created later picks up enabled components in
// AdoptExisting.
void RenderEnvironment::OnEnable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void RenderEnvironment::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
