#pragma once
// HitscanGun: a bullet gun whose shots are resolved at once along a ray from the firing origin.
// To the weapon base it adds a magazine with a timed reload from the reserve, a spread cone
// that widens with every shot and narrows over time, a tracer towards the point struck, impact
// effects from the object pool where a shot strikes something that takes no damage, an in-world
// magazine counter, a silent refill for a gun holstered for more than 7 seconds, and the
// ExtendedMag and ExtraAmmo perks for the guns the player starts the level with.
//
// A gun that can reload needs an AmmoModule: without one it never reloads or refills (its
// magazine never takes the -1 a missing reserve reports), logs that once, and the content
// validator reports it.
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/render/TracerEffect.h"
#include "engine/render/WorldTextLabel.h"
#include "game/player/Weapon.h"

namespace engine {
class TypeRegistry;
}

class HitscanGun : public Weapon {
 public:
  // Seconds a gun must stay holstered before it comes back with a fresh magazine.
  static constexpr double kHolsterRefillSeconds = 7.0;
  // Radius of the hitscan sweep, world units, whatever the caller asks for.
  static constexpr float kSweepRadius = 0.25f;
  // Hits nearer than this (world units) show no tracer.
  static constexpr float kTracerMinDistance = 3.0f;
  // Reserve of a starting gun under the ExtraAmmo perk.
  static constexpr int kExtraAmmoReserve = 120;

  // ---- Settings ----
  bool canReload = true;                      // reloads from the reserve; without it only the magazine counts
  int ammoInClip = 0;                         // rounds in the magazine; the content value is the starting magazine
  int clipSize = 0;                           // capacity; 0 or less: shots do not use up the magazine
  float coneGrowRate = 0.0f;                  // spread added by every shot
  float coneShrinkRate = 0.0f;                // spread removed per second
  engine::Vec2 coneRange{0.0f, 0.0f};         // (min, max) of the spread; it starts at min
  float range = 100.0f;                       // reach of a shot, world units
  engine::LayerMask mask;                     // layers that stop a shot
  engine::Ref<engine::GameObject> ImpactFX;   // optional template spawned where a shot strikes a surface
  engine::Ref<engine::TracerEffect> TraceFX;  // optional tracer fired towards the point struck
  engine::Ref<engine::WorldTextLabel> clipCounter;  // optional: shows ammoInClip on the gun
  float reloadTime = 1.0f;                          // seconds
  bool startingWeapon = false;                      // one of the guns the player starts the level with (perks)

  // ---- State ----
  float currentConeSize = 0.0f;  // present spread
  double lastTakeOutTime = 0.0;  // game time the gun was last enabled or disabled

  int GetAmmo() const override { return ammoInClip; }
  // For a gun the weapon manager creates: enlarges the magazine by half (rounded down) under
  // ExtendedMag, then fills it (ammo -1) or sets it to `ammo`.
  void SetAmmo(int ammo) override;
  // Adds a full magazine (amount -1) or `amount` rounds, without a cap; logs "Add: " and the amount.
  void AddAmmoToClip(int amount) override;
  // Ready, enabled and at least one round in the magazine.
  bool CanShoot() const override;
  // Starts a reload when ready, the reserve is not 0, the magazine is not exactly full and the
  // gun can reload (and has an ammunition module): raises OnReload and runs ReloadSequence.
  void Reload() override;
  // The base hit test with a sweep radius of kSweepRadius (`rayThickness` is not used), then the
  // tracer towards the point struck when it lies more than kTracerMinDistance away.
  DamageDescriptor FireRaycast(const engine::Vec3& pos, const engine::Vec3& dir, float range, engine::LayerMask mask,
                               float rayThickness) override;
  // The next shot's direction: forward + (right * r + up * u) * 0.01 with r, u uniform in
  // [-currentConeSize, currentConeSize], on the firing origin's axes; not normalised.
  virtual engine::Vec3 CalculateConeFire();

  // Perks of a starting gun, the take-out clock, the impact handler, the spread at its minimum.
  void OnStart() override;
  // Fire control, then the spread narrows by coneShrinkRate per second; the counter shows the magazine.
  void OnUpdate() override;
  // Taken out: a started gun holstered for more than kHolsterRefillSeconds whose magazine holds
  // fewer rounds than the reserve swaps magazines at once, silently (not at its creation).
  void OnEnable() override;
  void OnDisable() override;

  static void Register(engine::TypeRegistry& registry);

 protected:
  // Takes a round (when the magazine counts), resolves the shot along the spread direction,
  // widens the spread, plays the sound and reloads at once when the magazine is empty.
  void Shoot() override;
  // Waits takeOutTime, then ready; reloads when the magazine is empty.
  engine::Routine TakeOutSequence() override;
  // Not ready for reloadTime seconds, then swaps magazines.
  virtual engine::Routine ReloadSequence();
  // The magazine becomes up to a full one from the reserve; its old rounds go back afterwards,
  // so the total never changes. Does nothing without an ammunition module.
  void SwapMagazines();
  // Clamps `value` to coneRange (whichever way round its ends are).
  float ClampCone(float value) const;
  // OnHit listener: an impact effect from the object pool where a shot struck no receiver.
  void SpawnImpact(const DamageDescriptor& hit);

 private:
  // True (after logging once) when the gun may reload but has no ammunition module.
  bool MissingReserve();
  engine::Connection impactListener_;
  bool missingReserveLogged_ = false;
};
