#include "game/player/Explosion.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/player/Damage.h"
#include "game/player/IDamagable.h"
#include "game/player/PlayerManager.h"
#include "game/player/ScreenShake.h"

namespace {
constexpr const char* kPlayerTag = "Player";
}

void Explosion::OnStart() {
  Explode();
  Invoke("Timeout", timeout);
}

void Explosion::Timeout() { world().Destroy(&gameObject()); }

bool Explosion::IsDamagableTag(const std::string& tag) const {
  return std::find(damagableTags.begin(), damagableTags.end(), tag) != damagableTags.end();
}

void Explosion::Explode() {
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  if (!physics) return;
  const engine::Vec3 centre = transform().position();
  const engine::QueryCount found = physics->OverlapSphere(centre, radius.y, mask, found_);
  for (std::size_t i = 0; i < found.written; ++i) {
    engine::Collider* collider = found_[i];
    if (!collider) continue;
    if (IsDamagableTag(collider->gameObject().tag())) DamageCollider(*collider);
    if (engine::RigidBody* body = collider->gameObject().GetComponent<engine::RigidBody>()) {
      const engine::Vec3 away = engine::SafeNormalize(collider->transform().position() - centre);
      body->AddForce((away + engine::kUp) * force);
    }
  }
}

void Explosion::DamageCollider(engine::Collider& collider) {
  const float distance = glm::distance(transform().position(), collider.transform().position());
  const float amount = distance > radius.x ? farDamage : closeDamage;
  const Damage hit(amount, source, DamageType::Explosion);
  engine::GameObject& target = collider.gameObject();
  if (target.tag() == kPlayerTag) {
    // A close hit shakes by kCloseShake, a far one in proportion; without a close damage to
    // compare with (0) every hit counts as close rather than dividing by zero.
    const float strength = closeDamage != 0.0f ? amount / closeDamage : 1.0f;
    ScreenShake::Shake(strength * kCloseShake);
    if (ClearLineToPlayer(collider))
      if (IDamagable* receiver = target.GetComponent<IDamagable>()) receiver->TakeDamage(hit);
    // Told after the hit, so what answers the explosion comes after what answers the hit.
    if (PlayerManager* player = target.GetComponent<PlayerManager>()) player->OnExplosionNearby(strength);
    return;
  }
  if (IDamagable* receiver = target.GetComponent<IDamagable>()) receiver->TakeDamage(hit);
}

bool Explosion::ClearLineToPlayer(const engine::Collider& collider) const {
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  // Aimed at the shape's centre rather than the object's origin: a capsule's origin sits at the
  // feet, and a ray from a grenade on the floor to the feet would meet the floor first.
  const engine::Vec3 from = transform().position();
  const engine::Vec3 towards = collider.transform().TransformPoint(collider.center);
  const engine::Vec3 direction = engine::SafeNormalize(towards - from);
  // An explosion at the player's own position has nothing between them.
  if (direction == engine::Vec3(0.0f)) return true;
  const std::optional<engine::RaycastHit> first =
      physics->Raycast(from, direction, std::numeric_limits<float>::infinity(),
                       engine::LayerMask{physics->layers().AllButIgnoreRaycast()});
  return first && first->gameObject().tag() == kPlayerTag;
}

void Explosion::Register(engine::TypeRegistry& registry) {
  registry.Component<Explosion>("Explosion")
      .Field("closeDamage", &Explosion::closeDamage)
      .Field("farDamage", &Explosion::farDamage)
      .Field("radius", &Explosion::radius)
      .Field("mask", &Explosion::mask)
      .Field("damagableTags", &Explosion::damagableTags)
      .Field("source", &Explosion::source)
      .Field("force", &Explosion::force)
      .Field("timeout", &Explosion::timeout)
      .Method("Explode", &Explosion::Explode)
      .Method("Timeout", &Explosion::Timeout);
}
