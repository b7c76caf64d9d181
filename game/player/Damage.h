#pragma once
// Damage: one hit, a plain value copied everywhere (into events, projectiles, descriptors). The
// amount is taken off unchanged: first from an enemy's shield, then from health.
#include "engine/core/MathUtil.h"
#include "game/player/DamageSource.h"
#include "game/player/DamageType.h"

namespace engine {
class TypeRegistry;
}

struct Damage {
  float amount = 0.0f;                         // health (or shield) points taken off
  DamageSource source = DamageSource::Player;  // who dealt it
  DamageType damageType = DamageType::LightBullet;
  engine::Vec3 pushForce{0.0f};  // world-space force on the dead body of a killing blow; zero pushes nothing

  // An all-zero hit (what a content record starts from).
  Damage() = default;
  // A hit of `dmg` points that pushes nothing.
  Damage(float dmg, DamageSource src, DamageType typ) : amount(dmg), source(src), damageType(typ) {}

  friend bool operator==(const Damage&, const Damage&) = default;

  // Registers the record "Damage" (fields amount, source, damageType, pushForce) for content.
  static void Register(engine::TypeRegistry& registry);
};
