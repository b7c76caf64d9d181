#include "engine/render/TracerEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void TracerEffect::Register(TypeRegistry& registry) {
  registry.Record<TracerSettings>("TracerSettings")
      .Field("speed", &TracerSettings::speed)
      .Field("length", &TracerSettings::length)
      .Field("width", &TracerSettings::width)
      .Field("fadeTime", &TracerSettings::fadeTime)
      .Field("head", &TracerSettings::head)
      .Field("tail", &TracerSettings::tail);
  registry.Component<TracerEffect>("TracerEffect").Field("settings", &TracerEffect::settings);
}

void TracerEffect::Fire(const Vec3& target) {
  tracer_.SetSettings(settings);
  tracer_.Fire(transform().position(), target);
}

void TracerEffect::Write(RenderList& list) const { tracer_.Write(list, static_cast<std::uint32_t>(gameObject().layer())); }

void TracerEffect::OnEnable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void TracerEffect::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
