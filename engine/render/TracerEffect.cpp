/*
 * Puts a Tracer on a game object and lets the render system drive it. OnEnable and OnDisable add
 * and remove the effect there; Advance fires any due repeat shot before moving the streak, and
 * Write appends it under the object's layer.
 */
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
  // Scripts and data calling "Fire" by name reach FireAtTarget, the form that takes no argument.
  registry.Component<TracerEffect>("TracerEffect")
      .Field("settings", &TracerEffect::settings)
      .Field("target", &TracerEffect::target)
      .Field("repeatInterval", &TracerEffect::repeatInterval)
      .Method("Fire", &TracerEffect::FireAtTarget);
}

// Settings and start position are copied into the tracer here, so later edits or movement of the
// object leave a running streak as it is.
void TracerEffect::Fire(const Vec3& target) {
  tracer_.SetSettings(settings);
  tracer_.Fire(transform().position(), target);
}

void TracerEffect::FireAtTarget() {
  if (const Transform* aim = target.get()) Fire(aim->position());
}

void TracerEffect::Advance(float dt) {
  // The countdown stands still while there is no target.
  if (repeatInterval > 0.0f && target.get() != nullptr) {
    untilNextShot_ -= dt;
    if (untilNextShot_ <= 0.0f) {
      // Fired before this advance so that the new streak moves on by `dt` like a running one.
      FireAtTarget();
      // Adding keeps the overshoot, so the rate holds: with interval 0.1, a countdown at -0.006
      // becomes 0.094.
      untilNextShot_ += repeatInterval;
      // At most one shot is fired per advance; after a 0.25 s frame with interval 0.1 the missed
      // ones are dropped.
      if (untilNextShot_ <= 0.0f) untilNextShot_ = repeatInterval;  // a frame longer than the interval
    }
  }
  tracer_.Update(dt);
}

void TracerEffect::Write(RenderList& list) const {
  tracer_.Write(list, static_cast<std::uint32_t>(gameObject().layer()));
}

void TracerEffect::OnEnable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

// The tracer and countdown are left untouched, so an enabled effect carries on from where it
// stopped.
void TracerEffect::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
