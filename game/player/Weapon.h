#pragma once
// Weapon: the base of every gun, the player's and the enemies'. Whoever controls a weapon only
// sets the trigger `shooting`; the weapon's own frame update fires when the fire interval has
// passed and CanShoot() holds. It owns readiness (taking out, putting away, reloading), the
// damage record it deals, the tags it may damage, the thick-ray hit test and the instance events
// that animation, sound and particle components listen to.
//
// Not guaranteed: a weapon fires at most once per frame, so an interval shorter than a frame
// fires at the frame rate; the real interval is fireRate rounded up to whole frames.
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "game/common/Delegates.h"
#include "game/player/Damage.h"
#include "game/player/DamageDescriptor.h"
#include "game/player/WeaponNames.h"

namespace engine {
class PhysicsSystem;
class TypeRegistry;
}  // namespace engine

class AmmoModule;
class PlayerWeaponManager;

class Weapon : public engine::Component {
 public:
  // What a fired ray struck and where the shot started.
  using shootDelegate = engine::Event<const DamageDescriptor&, const engine::Vec3&>;

  // ---- Settings ----
  WeaponNames thisWeapon = WeaponNames::Pistol;  // the kind, read when the weapon is swapped
  engine::Ref<engine::Transform> spawner;        // firing origin: shots start at it along its forward
  engine::Ref<engine::AudioSource> audioSource;  // optional: plays the firing sound
  engine::Ref<AmmoModule> ammunition;            // optional reserve; without one the reserve reads -1
  float fireRate = 0.1f;                         // seconds between shots
  Damage damage;                                 // dealt by each shot; pushForce as the hit tests say
  std::vector<std::string> DamagableTags;        // tags of colliders this weapon may damage
  float takeOutTime = 0.5f;                      // seconds
  float putAwayTime = 0.5f;                      // seconds
  engine::LayerMask damagableMask;               // layers the base hit test sweeps for receivers
  bool gunEnabled = true;                        // master switch

  // ---- State ----
  engine::Ref<PlayerWeaponManager> manager;  // the player's weapon manager among the parents; empty for enemy weapons
  bool shooting = false;                     // trigger held; written every frame or physics step by the controller
  bool isReady = true;                       // false while taking out, putting away or reloading
  double nextShot = 0.0;                     // game time (s): no shot until the time is strictly after it
  bool gunLocked = false;                    // set while a heal is in progress; the weapon manager refuses swaps
  bool inputFrozen = false;                  // while set the weapon does not fire
  engine::RoutineHandle reloadRoutine;       // the reload in progress, stopped by a put-away
  std::unordered_set<std::string> damagableTags;  // built from DamagableTags at creation

  // ---- Instance events (listeners hold connections; a destroyed weapon drops OnHit and OnShoot) ----
  ActionDelegate OnReload;   // a reload starts
  ActionDelegate OnShoot;    // after every shot
  ActionDelegate OnTakeOut;  // the weapon starts to be taken out
  ActionDelegate OnPutAway;  // the weapon starts to be put away
  shootDelegate OnHit;       // what a fired ray struck (see FireRaycast)

  // Trigger held and the weapon ready and enabled.
  bool Shooting() const { return shooting && isReady && gunEnabled; }
  void SetShooting(bool held) { shooting = held; }
  // Ready and enabled.
  bool Ready() const { return isReady && gunEnabled; }

  // ---- Magazine operations (the hitscan gun defines them) ----
  virtual void SetAmmo(int ammo);
  // Rounds in the magazine; -1 for a weapon without one.
  virtual int GetAmmo() const;
  virtual void AddAmmoToClip(int amount);

  // Whether a shot may go off now (base: ready and enabled).
  virtual bool CanShoot() const;
  // Starts the take-out; returns takeOutTime so the caller can wait for it.
  float TakeOutWeapon();
  // Stops a reload in progress (its rounds do not move), starts the put-away (which ends with
  // the object deactivated) when the object is active; returns putAwayTime in any case.
  float PutAwayWeapon();
  // Base: raises OnReload when ready and the reserve is not 0 (no module counts as not empty).
  virtual void Reload();
  // Rounds in reserve, or -1 without an ammunition module.
  int AmmoLeft() const;
  // Takes up to `amount` rounds from the reserve (see AmmoModule::TakeAmmo), or -1 without one.
  int TakeAmmo(int amount);
  void SetSpawnTransform(engine::Transform* spawn) { spawner = spawn; }

  // The thick-ray hit test: a thin ray from `pos` along `dir` (need not be unit length) up to
  // `range` world units against `mask` finds the first obstacle; a sphere of `rayThickness`
  // swept up to it against damagableMask finds the nearest collider with a damageable tag, which
  // takes the hit. Returns what was struck and raises OnHit, except for a damageable-tagged
  // collider without a receiver (all-zero descriptor, no hit) and a shot that met nothing
  // (descriptor with only point = pos + dir, no OnHit). At most one receiver per call.
  virtual DamageDescriptor FireRaycast(const engine::Vec3& pos, const engine::Vec3& dir, float range,
                                       engine::LayerMask mask, float rayThickness);
  // Plays the audio source's clip once as an overlapping one-shot; silent without source or clip.
  void PlaySound();
  // Receiver of the message "SetFreezeInput": while frozen the weapon does not fire.
  void SetFreezeInput(bool frozen) { inputFrozen = frozen; }

  // Creation: builds damagableTags; a weapon of the player (one with a PlayerWeaponManager among
  // its parents) takes the manager's firing origin as its spawner.
  void OnCreate() override;
  // Fire control: see FireControl.
  void OnUpdate() override;
  // Drops every listener of OnHit and OnShoot.
  void OnDestroyed() override;

  static void Register(engine::TypeRegistry& registry);

 protected:
  // The weapon manager breaks off a heal by calling the healing gun's shot.
  friend class PlayerWeaponManager;
  // Each kind of weapon defines its shot.
  virtual void Shoot() = 0;
  // When the trigger is held, the weapon ready and enabled, the time strictly past nextShot,
  // CanShoot() true and the input not frozen: nextShot = now + fireRate, Shoot(), OnShoot.
  void FireControl();
  // Base: waits takeOutTime, then the weapon is ready.
  virtual engine::Routine TakeOutSequence();
  // Raises OnPutAway, waits putAwayTime, deactivates the weapon's object.
  virtual engine::Routine PutAwaySequence();
  // The firing origin: spawner, or the weapon's own transform without one.
  const engine::Transform& Origin() const;
  bool IsDamagableTag(const std::string& tag) const { return damagableTags.contains(tag); }

  // Caller-owned buffer of the sweeps, so a shot allocates nothing. The nearest hits come first;
  // beyond its size farther colliders are not seen.
  static constexpr std::size_t kSweepCapacity = 32;
  std::array<engine::RaycastHit, kSweepCapacity> sweepHits_{};
};
