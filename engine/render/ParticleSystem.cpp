/*
 * Ties a particle simulation to a scene object: it exposes the settings to the type registry,
 * forwards control calls and supplies the object's world pose. OnCreate applies the settings;
 * OnEnable may start play and then joins the world's render system, which OnDisable leaves.
 * Leaving neither stops nor clears the simulation, so it picks up where it was when enabled again.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleSystem::Register(TypeRegistry& registry) {
  registry.Enum<SimulationSpace>("SimulationSpace",
                                 {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
  registry.Enum<BlendMode>(
      "BlendMode", {{"Opaque", BlendMode::Opaque}, {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
  registry.Record<ParticleBurst>("ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count);
  registry.Record<ParticleSettings>("ParticleSettings")
      .Field("duration", &ParticleSettings::duration)
      .Field("looping", &ParticleSettings::looping)
      .Field("rate", &ParticleSettings::rate)
      .Field("bursts", &ParticleSettings::bursts)
      .Field("lifetime", &ParticleSettings::lifetime)
      .Field("speed", &ParticleSettings::speed)
      .Field("startSize", &ParticleSettings::startSize)
      .Field("sizeOverLife", &ParticleSettings::sizeOverLife)
      .Field("startColour", &ParticleSettings::startColour)
      .Field("endColour", &ParticleSettings::endColour)
      .Field("coneAngle", &ParticleSettings::coneAngle)
      .Field("shapeRadius", &ParticleSettings::shapeRadius)
      .Field("gravity", &ParticleSettings::gravity)
      .Field("drag", &ParticleSettings::drag)
      .Field("space", &ParticleSettings::space)
      .Field("maxParticles", &ParticleSettings::maxParticles)
      .Field("blend", &ParticleSettings::blend)
      .Field("streak", &ParticleSettings::streak)
      .Field("seed", &ParticleSettings::seed);
  registry.Component<ParticleSystem>("ParticleSystem")
      .Field("settings", &ParticleSystem::settings)
      .Field("playOnEnable", &ParticleSystem::playOnEnable)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Play() { simulation_.Play(); }
void ParticleSystem::Stop() { simulation_.Stop(false); }
void ParticleSystem::Clear() { simulation_.Stop(true); }
void ParticleSystem::Emit(int count) {
  // The object may have moved since the last Advance; without this the particles would start at
  // the old pose.
  simulation_.SetEmitter(transform().localToWorld());
  simulation_.Emit(count);
}

void ParticleSystem::Advance(float dt) { simulation_.Update(dt, transform().localToWorld()); }

void ParticleSystem::Write(RenderList& list) const {
  // The layer is read on each write, so changing the object's layer also moves particles that are
  // already alive.
  simulation_.Write(list, static_cast<std::uint32_t>(gameObject().layer()));
}

// The simulation works from its own adjusted copy, so later edits to `settings` do nothing until
// ApplySettings.
void ParticleSystem::OnCreate() { simulation_.SetSettings(settings); }

void ParticleSystem::OnEnable() {
  // Does nothing if the simulation was still playing when it was disabled: the cycle continues
  // instead of restarting. After Stop or a finished cycle it begins a new one.
  if (playOnEnable) simulation_.Play();
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void ParticleSystem::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
