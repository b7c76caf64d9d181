/*
 * Replaces the base hit test with a shot that stops and looks for receivers on one mask. A thin
 * ray first shortens the reach to the obstacle ahead, the tracer is sent to that point, and a
 * sphere sweep over the shortened reach picks one collider. DamageAt then scales the blast by that
 * collider's distance.
 */
#include "game/player/Shotgun.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/player/IDamagable.h"

float Shotgun::DamageAt(float distance) const {
  const float nearEnd = rangeDistance.x;
  const float farEnd = rangeDistance.y;
  if (distance <= nearEnd) return damage.amount;
  if (farEnd <= nearEnd) return 0.0f;  // no falloff band: nothing reaches past near
  // With amount 100 and a band from 5 to 15, distance 10 gives 100 * (1 - 5 / 10) = 50.
  return std::max(0.0f, damage.amount * (1.0f - (distance - nearEnd) / (farEnd - nearEnd)));
}

DamageDescriptor Shotgun::FireRaycast(const engine::Vec3& pos, const engine::Vec3& dir, float,
                                      engine::LayerMask stopMask, float) {
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  float reach = rangeDistance.y;
  if (physics)
    if (const std::optional<engine::RaycastHit> obstacle = physics->Raycast(pos, dir, reach, stopMask))
      reach = obstacle->distance;
  if (TraceFX) TraceFX->Fire(pos + engine::SafeNormalize(dir) * reach);
  if (!physics || reach <= 0.0f || thickness <= 0.0f) return DamageDescriptor();

  const engine::QueryCount found = physics->SweepSphereAll(pos, thickness, dir, reach, stopMask, std::span(sweepHits_));
  // Hits come nearest first (ties in creation order): the first one short of the reach decides.
  const engine::RaycastHit* nearest = nullptr;
  // The sphere's front touches the body the ray struck before its centre gets that far, so a
  // target straight ahead still counts as short of the reach.
  for (std::size_t i = 0; i < found.written && !nearest; ++i)
    if (sweepHits_[i].distance < reach) nearest = &sweepHits_[i];
  // An untagged collider met first absorbs the blast; the search does not go on to a target behind
  // it.
  if (!nearest || !IsDamagableTag(nearest->gameObject().tag())) return DamageDescriptor();
  IDamagable* receiver = nearest->gameObject().GetComponent<IDamagable>();
  if (!receiver) return DamageDescriptor();

  Damage blast(DamageAt(nearest->distance), damage.source, damage.damageType);
  blast.pushForce = dir * damage.pushForce.x + engine::kUp * damage.pushForce.y;
  receiver->TakeDamage(blast);
  // Built from the gun's own damage record, not from the blast reduced by distance.
  const DamageDescriptor result(*nearest, dir, receiver, damage);
  OnHit(result, pos);
  return result;
}

void Shotgun::Register(engine::TypeRegistry& registry) {
  registry.Component<Shotgun, HitscanGun>("Shotgun")
      .Field("thickness", &Shotgun::thickness)
      .Field("rangeDistance", &Shotgun::rangeDistance);
}
