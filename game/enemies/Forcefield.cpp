/*
 * Animates the local y scale with an integer state that is also the signed speed factor.
 * InitiateRise and InitiateFall only set things up; OnUpdate does the moving, clamps at either end
 * and returns to kStill. The death of the child Health enters through the same InitiateFall.
 */
#include "game/enemies/Forcefield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/Health.h"

// State, height and the death connection start at their defaults, so a copy of a moving field
// begins still.
Forcefield::Forcefield(const Forcefield& other)
    : engine::Component(other), riseOnStart(other.riseOnStart), destroyOnFall(other.destroyOnFall) {}

void Forcefield::InitiateRise() {
  engine::Vec3 scale = transform().localScale();
  // Must be read before y is zeroed, since the rise stops at this value.
  regularHeight = scale.y;
  scale.y = 0.0f;
  transform().SetLocalScale(scale);
  state = kRising;
}

void Forcefield::InitiateFall() { state = kFalling; }

void Forcefield::OnStart() {
  if (riseOnStart) InitiateRise();
  hp = gameObject().GetComponentInChildren<Health>();
  if (Health* health = hp.get()) died_ = health->OnDie.Connect([this](const Damage&) { InitiateFall(); });
}

void Forcefield::OnUpdate() {
  if (state == kStill) return;
  engine::Vec3 scale = transform().localScale();
  // A field of height 1 rises in 0.5 s (2 * 1) and falls in 0.25 s (2 * -2).
  scale.y += kRiseRate * world().time().frameDelta * static_cast<float>(state);
  if (state == kRising && scale.y >= regularHeight) {
    scale.y = regularHeight;
    state = kStill;
  } else if (state == kFalling && scale.y <= 0.0f) {
    scale.y = 0.0f;
    state = kStill;
    if (destroyOnFall) world().Destroy(&gameObject());
  }
  transform().SetLocalScale(scale);
}

void Forcefield::Register(engine::TypeRegistry& registry) {
  registry.Component<Forcefield>("Forcefield")
      .Field("riseOnStart", &Forcefield::riseOnStart)
      .Field("destroyOnFall", &Forcefield::destroyOnFall)
      .Method("InitiateRise", &Forcefield::InitiateRise)
      .Method("InitiateFall", &Forcefield::InitiateFall);
}
