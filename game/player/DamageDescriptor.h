#pragma once
// DamageDescriptor: what one fired ray or sphere sweep struck. A default (all-zero) descriptor
// stands for no result: nothing struck, or something struck that takes no damage.
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "game/player/Damage.h"
#include "game/player/IDamagable.h"

namespace engine {
struct RaycastHit;
}

struct DamageDescriptor {
  engine::Vec3 point{0.0f};           // world contact point
  engine::Vec3 normal{0.0f};          // surface normal at the contact
  engine::Vec3 direction{0.0f};       // direction of the shot
  float distance = 0.0f;              // from the shot's origin to the contact, world units
  engine::Ref<IDamagable> component;  // the struck receiver; empty when it takes no damage (or is gone)
  Damage damage;                      // the weapon's hit for this shot

  DamageDescriptor() = default;
  // From a query hit: point, normal and distance of `hit`, the shot direction `dir`, the struck
  // receiver `receiver` (may be null) and the shot's hit `dmg`.
  DamageDescriptor(const engine::RaycastHit& hit, const engine::Vec3& dir, IDamagable* receiver, const Damage& dmg);

  // True when the shot struck a damage receiver that still exists.
  bool Initialised() const { return static_cast<bool>(component); }
};
