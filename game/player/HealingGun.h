#pragma once
// HealingGun: the player's heal, as a weapon whose reserve holds the health packs. A child of
// the player, inactive except during a heal. The weapon manager takes it out on a heal request;
// after its take-out and healTime it uses one pack, adds healAmount to the player's health and
// goes back to the weapon in hand. While it is out the player walks at moveSpeed (unless the
// MobileHealthPacks perk is active); a hit the player survives or a switch request breaks the
// heal off on the same way back, using no pack and healing nothing, and a hit while it is out
// shakes the camera by kHealHitShake. StrongHealthPacks doubles healAmount when the gun starts.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "game/common/Delegates.h"
#include "game/player/Weapon.h"

namespace engine {
class TypeRegistry;
}

class Health;
class PlayerMovement;
class PutAwayAnimations;

class HealingGun : public Weapon {
 public:
  // Camera shake of a hit while the healing gun is out.
  static constexpr float kHealHitShake = 4.0f;

  // Raised when a pack is used, with the player's health as a fraction of the maximum before
  // the pack's health is added. Listeners hold the connection.
  inline static FloatDelegate OnHeal;

  // ---- Settings ----
  engine::Ref<PlayerMovement> movement;                 // the player's movement; empty: the one among the parents
  engine::Ref<engine::Animator> anim;                   // optional: the heal animation (trigger "Play")
  engine::Ref<PutAwayAnimations> putAwayAnimations;     // optional: the take-out swing, reset when a heal starts
  float healAmount = 34.0f;                             // health per pack
  float healTime = 1.0f;                                // seconds from the end of the take-out to the heal
  float moveSpeed = 2.0f;                               // the player's top speed during a heal
  float originalPlayerSpeed = 6.0f;                     // the normal top speed (equal to the movement's speed)
  engine::Asset<engine::AudioClip> healSound;           // optional: played when the pack is used

  // ---- State ----
  engine::Ref<Health> hp;     // the health among the parents, found when the gun starts
  bool switchedBack = false;  // the way back to the weapon has been started for the current heal

  // Ends or breaks off the heal: restores the speed, logs "BREAK FROM HEAL" and, once per heal,
  // stops the heal (no pack is used unless it was already) and switches back to the weapon in hand.
  void Shoot() override;
  // Listener of the health's OnDamage: breaks a heal off; shakes the camera while the gun is out.
  void OnDamage(const Damage& dmg);
  // Listener of the gun's own OnTakeOut: the manager refuses swaps and a new heal begins.
  void TakingOut();

  void OnCreate() override;
  // Finds the health, applies StrongHealthPacks, connects the listeners.
  void OnStart() override;
  // Put away: the player's normal speed.
  void OnDisable() override;
  void OnDestroyed() override;

  static void Register(engine::TypeRegistry& registry);

 protected:
  // The heal: locked, slowed, animation, take-out, healTime, one pack, health, sound, way back.
  engine::Routine TakeOutSequence() override;

 private:
  void RestoreSpeed();

  engine::Connection damageListener_, takeOutListener_;
};
