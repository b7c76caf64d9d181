/*
 * Init arms the projectile, physics steps move it and frame updates probe ahead of it. An impact
 * and the timer both end in Kill, which returns the object to the pool, so every reuse needs a
 * fresh Init.
 */
#include "game/player/Bullet.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/pool/ObjectPool.h"
#include "game/player/IDamagable.h"

void Bullet::Init(Damage dmg, engine::Vec3 force) {
  damage = dmg;
  damage.pushForce = engine::Vec3(0.0f);
  vel = force;
  CancelInvoke("Timeout");
  Invoke("Timeout", timeout);
}

// With vel (0, 0, 50) and a step of 0.02 s the projectile advances 1 unit.
void Bullet::OnFixedStep() { transform().SetPosition(transform().position() + vel * world().time().fixedDelta); }

void Bullet::OnUpdate() {
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  if (!physics) return;
  // The probe follows the object's forward axis, not vel, so the two must agree when the
  // projectile is launched.
  const std::optional<engine::RaycastHit> hit =
      physics->Raycast(transform().position(), transform().forward(), rayRange, mask);
  if (!hit) return;
  engine::GameObject& struck = hit->gameObject();
  // A collider with another tag takes no damage but still ends the flight.
  if (struck.tag() == damagingTag) {
    if (IDamagable* receiver = struck.GetComponent<IDamagable>()) receiver->TakeDamage(damage);
  }
  if (deathTemplate && struck.tag() != "Player")
    engine::ObjectPool::Get(world()).Spawn(*deathTemplate, engine::Pose{hit->point, transform().rotation()});
  Kill();
}

void Bullet::Timeout() {
  if (deathTemplate) world().Spawn(*deathTemplate, engine::Pose{transform().position(), transform().rotation()});
  Kill();
}

void Bullet::Kill() {
  // A timer left running could fire while the object waits in the pool and give it back a second
  // time.
  CancelInvoke("Timeout");
  engine::ObjectPool::Get(world()).GiveBack(&gameObject());
}

void Bullet::Register(engine::TypeRegistry& registry) {
  registry.Component<Bullet>("Bullet")
      .Field("deathTemplate", &Bullet::deathTemplate)
      .Field("damagingTag", &Bullet::damagingTag)
      .Field("timeout", &Bullet::timeout)
      .Field("rayRange", &Bullet::rayRange)
      .Field("mask", &Bullet::mask)
      .Method("Timeout", &Bullet::Timeout)
      .Method("Kill", &Bullet::Kill);
}
