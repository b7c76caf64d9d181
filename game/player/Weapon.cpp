/*
 * Runs the behaviour that guns share. Each frame FireControl checks trigger, readiness and
 * interval, then calls the subclass's Shoot and tells the listeners. Taking out and putting away
 * clear isReady at once and finish in routines, so shots and reloads are refused in between.
 * FireRaycast finds what a ray strikes, deals the damage and raises OnHit.
 */
#include "game/player/Weapon.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/player/AmmoModule.h"
#include "game/player/IDamagable.h"
#include "game/player/PlayerWeaponManager.h"

void Weapon::SetAmmo(int) {}

int Weapon::GetAmmo() const { return -1; }

void Weapon::AddAmmoToClip(int) {}

bool Weapon::CanShoot() const { return isReady && gunEnabled; }

void Weapon::OnCreate() {
  damagableTags.clear();
  // Copied once at creation for quick lookup per hit; tags added to the list later are not seen.
  damagableTags.insert(DamagableTags.begin(), DamagableTags.end());
  manager = gameObject().GetComponentInParent<PlayerWeaponManager>();
  if (PlayerWeaponManager* owner = manager.get(); owner && owner->spawner) spawner = owner->spawner;
}

void Weapon::OnUpdate() { FireControl(); }

void Weapon::FireControl() {
  if (!shooting || !isReady || !gunEnabled) return;
  const double now = world().time().time;
  if (now > nextShot && CanShoot() && !inputFrozen) {
    // Counted from the firing frame, so idle time does not save up shots: firing at 2.00 with an
    // interval of 0.1 blocks the next until after 2.10.
    nextShot = now + fireRate;
    Shoot();
    OnShoot();
  }
}

void Weapon::OnDestroyed() {
  OnHit.Clear();
  OnShoot.Clear();
}

float Weapon::TakeOutWeapon() {
  isReady = false;
  OnTakeOut();
  StartRoutine(TakeOutSequence());
  return takeOutTime;
}

engine::Routine Weapon::TakeOutSequence() {
  co_await engine::WaitSeconds{takeOutTime};
  isReady = true;
}

float Weapon::PutAwayWeapon() {
  // Stopping the routine keeps a reload from finishing on a weapon that is being put away; the
  // cleared handle marks that none is running.
  if (reloadRoutine) {
    StopRoutine(reloadRoutine);
    reloadRoutine = {};
  }
  isReady = false;
  // An inactive object starts no routine, so OnPutAway is not raised for it.
  if (gameObject().activeInHierarchy()) StartRoutine(PutAwaySequence());
  return putAwayTime;
}

engine::Routine Weapon::PutAwaySequence() {
  OnPutAway();
  co_await engine::WaitSeconds{putAwayTime};
  gameObject().SetActive(false);
}

void Weapon::Reload() {
  if (isReady && AmmoLeft() != 0) OnReload();
}

int Weapon::AmmoLeft() const { return ammunition ? ammunition->AmmoLeft() : -1; }

int Weapon::TakeAmmo(int amount) { return ammunition ? ammunition->TakeAmmo(amount) : -1; }

const engine::Transform& Weapon::Origin() const { return spawner ? *spawner : transform(); }

void Weapon::PlaySound() {
  if (audioSource && audioSource->clip) audioSource->PlayOneShot(audioSource->clip);
}

DamageDescriptor Weapon::FireRaycast(const engine::Vec3& pos, const engine::Vec3& dir, float range,
                                     engine::LayerMask mask, float rayThickness) {
  DamageDescriptor result;
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  if (!physics) return result;
  // The first obstacle along the thin ray ends the sweep: a receiver wholly behind it is safe.
  const std::optional<engine::RaycastHit> obstacle = physics->Raycast(pos, dir, range, mask);
  if (obstacle) range = obstacle->distance;
  const engine::QueryCount found =
      physics->SweepSphereAll(pos, rayThickness, dir, range, damagableMask, std::span(sweepHits_));
  for (std::size_t i = 0; i < found.written; ++i) {
    const engine::RaycastHit& hit = sweepHits_[i];
    // Untagged colliders are passed over, so a tagged one farther along the sweep can still take
    // the hit.
    if (!IsDamagableTag(hit.gameObject().tag())) continue;
    IDamagable* receiver = hit.gameObject().GetComponent<IDamagable>();
    // A tagged collider without a receiver ends the shot instead; nothing behind it is tried.
    if (!receiver) return DamageDescriptor();
    Damage dealt = damage;
    // Just the length of the stored push counts: (3, 4, 0) has length 5, so the target gets dir *
    // 5.
    dealt.pushForce = dir * glm::length(damage.pushForce);
    receiver->TakeDamage(dealt);
    result = DamageDescriptor(hit, dir, receiver, damage);
    OnHit(result, pos);
    return result;
  }
  // No receiver took the hit, so the obstacle itself is reported, with a null receiver.
  if (obstacle) {
    result = DamageDescriptor(*obstacle, dir, nullptr, damage);
    OnHit(result, pos);
    return result;
  }
  result.point = pos + dir;
  return result;
}

void Weapon::Register(engine::TypeRegistry& registry) {
  registry.Component<Weapon>("Weapon")
      .Field("thisWeapon", &Weapon::thisWeapon)
      .Field("spawner", &Weapon::spawner)
      .Field("audioSource", &Weapon::audioSource)
      .Field("ammunition", &Weapon::ammunition)
      .Field("fireRate", &Weapon::fireRate)
      .Field("damage", &Weapon::damage)
      .Field("DamagableTags", &Weapon::DamagableTags)
      .Field("takeOutTime", &Weapon::takeOutTime)
      .Field("putAwayTime", &Weapon::putAwayTime)
      .Field("damagableMask", &Weapon::damagableMask)
      .Field("gunEnabled", &Weapon::gunEnabled)
      .Field("shooting", &Weapon::shooting)
      .Method("SetFreezeInput", &Weapon::SetFreezeInput)
      .Method("Reload", &Weapon::Reload);
}
