/*
 * Exposes the light's fields to the type registry by name and keeps the render system informed of
 * which lights are enabled. OnEnable adds the light and OnDisable removes it; both do nothing when
 * the world has no render system.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::Register(TypeRegistry& registry) {
  registry.Enum<LightType>("LightType", {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
  registry.Component<Light>("Light")
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("shadows", &Light::shadows);
}

void Light::OnEnable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void Light::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
