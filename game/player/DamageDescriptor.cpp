/*
 * Copies the contact values out of the query hit, so the descriptor does not depend on it
 * afterwards.
 */
#include "game/player/DamageDescriptor.h"

#include "engine/physics/RaycastHit.h"

DamageDescriptor::DamageDescriptor(const engine::RaycastHit& hit, const engine::Vec3& dir, IDamagable* receiver,
                                   const Damage& dmg)
    : point(hit.point), normal(hit.normal), direction(dir), distance(hit.distance), component(receiver), damage(dmg) {}
