/*
 * Runs a magazine-fed ray weapon. Each frame OnUpdate handles fire control and then lets the
 * spread shrink; Shoot spends a round, fires along the spread direction and asks for a reload once
 * the magazine is empty. Reload starts a timed routine that ends in SwapMagazines, the same
 * exchange OnEnable makes at once after a long stay in the holster. isReady gates all this:
 * CanShoot and Reload both refuse while it is false, and here the take-out and reload routines set
 * it true again.
 */
#include "game/player/HitscanGun.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "game/economy/PowerupManager.h"
#include "game/player/AmmoModule.h"

namespace {
// A magazine half as large again, rounded down: 12 becomes 18, 7 becomes 10.
int ExtendedClip(int clipSize) { return clipSize + clipSize / 2; }
}  // namespace

void HitscanGun::SetAmmo(int ammo) {
  // The enlargement compounds, so it has to run once per gun: 12 becomes 18, and a second pass
  // would make it 27. It comes before the fill so that -1 loads the enlarged magazine.
  if (PowerupManager::GetPowerupStatus(Powerups::ExtendedMag)) clipSize = ExtendedClip(clipSize);
  ammoInClip = ammo == -1 ? clipSize : ammo;
}

void HitscanGun::AddAmmoToClip(int amount) {
  engine::Logf("Add: {}", amount);
  ammoInClip += amount == -1 ? clipSize : amount;
}

bool HitscanGun::CanShoot() const { return isReady && gunEnabled && ammoInClip > 0; }

void HitscanGun::OnStart() {
  if (startingWeapon) {
    if (PowerupManager::GetPowerupStatus(Powerups::ExtendedMag)) {
      clipSize = ExtendedClip(clipSize);
      ammoInClip = clipSize;
    }
    if (PowerupManager::GetPowerupStatus(Powerups::ExtraAmmo) && ammunition)
      ammunition->SetAmmo(kExtraAmmoReserve, true);
  }
  lastTakeOutTime = world().time().time;
  // Connected only if ImpactFX is set by now; a template assigned after the start gets no
  // listener.
  if (ImpactFX)
    impactListener_ = OnHit.Connect([this](const DamageDescriptor& hit, const engine::Vec3&) { SpawnImpact(hit); });
  currentConeSize = coneRange.x;
}

float HitscanGun::ClampCone(float value) const {
  // std::clamp is undefined when its low bound exceeds the high one, so a range entered as (5, 1)
  // is sorted to 1 and 5 first.
  const float low = std::min(coneRange.x, coneRange.y);
  const float high = std::max(coneRange.x, coneRange.y);
  return std::clamp(value, low, high);
}

void HitscanGun::Shoot() {
  // With a clipSize of 0 or less the count stays put, but CanShoot still wants ammoInClip above 0,
  // so such a gun needs a positive starting value to fire at all.
  if (clipSize > 0) --ammoInClip;
  const engine::Transform& origin = Origin();
  // A spread of exactly 0 skips the cone and so takes no numbers from the shared random source.
  const engine::Vec3 direction = currentConeSize == 0.0f ? origin.forward() : CalculateConeFire();
  FireRaycast(origin.position(), direction, range, mask, kSweepRadius);
  // The shot just fired used the spread from before it.
  currentConeSize = ClampCone(currentConeSize + coneGrowRate);
  PlaySound();
  if (ammoInClip <= 0) Reload();
}

engine::Vec3 HitscanGun::CalculateConeFire() {
  const float c = currentConeSize;
  engine::Random& random = engine::GlobalRandom();
  // Two statements fix the order of the draws, which a single expression would leave open. At a
  // spread of 5 each axis shifts the direction by up to 0.05, about 2.9 degrees; the draws are
  // independent, so the pattern is a square whose corners lie about 4 degrees out.
  const float r = random.Range(-c, c);
  const float u = random.Range(-c, c);
  const engine::Transform& origin = Origin();
  return origin.forward() + (origin.right() * r + origin.up() * u) * 0.01f;
}

void HitscanGun::OnUpdate() {
  FireControl();
  currentConeSize = ClampCone(currentConeSize - coneShrinkRate * world().time().frameDelta);
  if (clipCounter) {
    // A 32-bit int prints in at most 11 characters, so 16 bytes are enough and the error code of
    // to_chars can go unread.
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, ammoInClip).ptr;
    clipCounter->SetText(std::string(buffer, end));  // short enough to stay in place (no allocation)
  }
}

DamageDescriptor HitscanGun::FireRaycast(const engine::Vec3& pos, const engine::Vec3& dir, float reach,
                                         engine::LayerMask stopMask, float) {
  DamageDescriptor hit = Weapon::FireRaycast(pos, dir, reach, stopMask, kSweepRadius);
  if (TraceFX && glm::distance(hit.point, pos) > kTracerMinDistance) TraceFX->Fire(hit.point);
  return hit;
}

void HitscanGun::SpawnImpact(const DamageDescriptor& hit) {
  if (!ImpactFX || hit.component) return;
  const engine::Pose pose{hit.point, engine::LookRotation(hit.normal)};
  engine::ObjectPool::Get(world()).Spawn(*ImpactFX, pose);
}

bool HitscanGun::MissingReserve() {
  if (ammunition) return false;
  if (!missingReserveLogged_) {
    engine::Logf("HitscanGun on {}: it can reload but has no AmmoModule, so it never reloads", gameObject().name());
    missingReserveLogged_ = true;
  }
  return true;
}

void HitscanGun::Reload() {
  // The reserve is compared with 0 exactly, so the -1 of a missing module gets through to
  // MissingReserve, which logs it. An overfilled magazine, possible after AddAmmoToClip, also
  // passes and is brought back to at most clipSize.
  if (!isReady || AmmoLeft() == 0 || ammoInClip == clipSize || !canReload) return;
  if (MissingReserve()) return;
  Weapon::Reload();
  reloadRoutine = StartRoutine(ReloadSequence());
}

engine::Routine HitscanGun::ReloadSequence() {
  isReady = false;
  co_await engine::WaitSeconds{reloadTime};
  isReady = true;
  reloadRoutine = {};
  SwapMagazines();
}

void HitscanGun::SwapMagazines() {
  if (!ammunition) return;
  // The new magazine is taken before the old rounds return, so they do not help to fill it: 4
  // rounds in a magazine of 12 with 10 in reserve end as 10 in the magazine and 4 in reserve.
  const int left = ammoInClip;
  ammoInClip = TakeAmmo(clipSize);
  TakeAmmo(-left);
}

engine::Routine HitscanGun::TakeOutSequence() {
  co_await engine::WaitSeconds{takeOutTime};
  // Must come before the Reload below, which refuses while the gun is not ready.
  isReady = true;
  if (ammoInClip == 0) Reload();
}

void HitscanGun::OnEnable() {
  const double now = world().time().time;
  // Only a gun that has been in play comes back from the holster: the enable of its creation
  // is no return, whatever the clock says.
  if (started() && now > lastTakeOutTime + kHolsterRefillSeconds && canReload && ammunition && ammoInClip < AmmoLeft())
    SwapMagazines();
  // Written after the test above, which needs the time OnDisable stored.
  lastTakeOutTime = now;
}

void HitscanGun::OnDisable() { lastTakeOutTime = world().time().time; }

void HitscanGun::Register(engine::TypeRegistry& registry) {
  registry.Component<HitscanGun, Weapon>("HitscanGun")
      .Field("canReload", &HitscanGun::canReload)
      .Field("ammoInClip", &HitscanGun::ammoInClip)
      .Field("clipSize", &HitscanGun::clipSize)
      .Field("coneGrowRate", &HitscanGun::coneGrowRate)
      .Field("coneShrinkRate", &HitscanGun::coneShrinkRate)
      .Field("coneRange", &HitscanGun::coneRange)
      .Field("range", &HitscanGun::range)
      .Field("mask", &HitscanGun::mask)
      .Field("ImpactFX", &HitscanGun::ImpactFX)
      .Field("TraceFX", &HitscanGun::TraceFX)
      .Field("clipCounter", &HitscanGun::clipCounter)
      .Field("reloadTime", &HitscanGun::reloadTime)
      .Field("startingWeapon", &HitscanGun::startingWeapon);
}
