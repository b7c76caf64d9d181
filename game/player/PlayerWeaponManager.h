#pragma once
// PlayerWeaponManager: the player's inventory, on the player (in the content, under the camera,
// whose pose is the weapons'). Two weapon slots (slot 0 filled by the content, slot 1 may be
// empty) and the healing gun's slot (may be empty: heals then never start). It switches between
// the two weapons, swaps the weapon in hand for the pickup at hand (leaving the old one behind as
// a pickup with its rounds), soaks up the rounds of a pickup of a carried kind, starts a heal on
// request, and moves the rounds that ammunition drops put into the hub's inventory on into a
// carried weapon of their kind.
//
// While a switch or a two-weapon swap runs (switchingWeapons), switch requests (except one that
// breaks off a heal), swaps, soaking up, feeding from the inventory and heal requests wait.
// A switch or swap request is taken on the step it appears: a flag that stays set (the input
// freeze keeps it as it was) asks once, so a frozen player's weapons never keep toggling.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/common/Delegates.h"
#include "game/player/WeaponNames.h"
#include "game/player/WeaponTemplate.h"

namespace engine {
class TypeRegistry;
}

class PlayerHealth;
class PlayerManager;
class Weapon;
class WeaponPickup;

class PlayerWeaponManager : public engine::Component {
 public:
  static constexpr int kSlots = 2;
  // Health packs of the healing gun at a level's start with the MaxHealthPacks perk.
  static constexpr int kPerkHealthPacks = 3;

  // Raised after every successful swap with a pickup.
  inline static ActionDelegate OnPickedUpWeapon;
  // Raised when a swap gives away a Pistol (before OnPickedUpWeapon).
  inline static ActionDelegate OnDroppedPistol;

  // ---- Settings ----
  engine::Ref<PlayerManager> manager;      // the player hub (input record, pickup at hand)
  engine::Ref<engine::Transform> spawner;  // the firing origin every player weapon takes at its creation
  std::vector<engine::Ref<Weapon>> weapons = std::vector<engine::Ref<Weapon>>(kSlots);  // the two slots
  engine::Ref<Weapon> HealingGun;  // optional: the player's healing gun

  // ---- State ----
  engine::Ref<PlayerHealth> playerHealth;  // among the parents, found when starting
  int currentWeapon = 0;                   // the slot in hand, 0 or 1
  bool switchingWeapons = false;           // a switch or swap routine runs

  // weapons[currentWeapon] (may be null).
  Weapon* GetCurrentWeapon() const;
  // Toggles between the two slots; nothing when the other is empty or a switch runs.
  void SwitchWeapon();
  // Puts `oldWeapon` away and takes `newWeapon` out, slots unchanged (to the healing gun and
  // back); when both are given and no switch runs, or the healing gun is active.
  void SwitchWeapon(Weapon* newWeapon, Weapon* oldWeapon);
  // Takes a weapon of kind `newWeapon` with `clipAmmo` in its magazine (-1: full) and
  // `totalAmmo` in reserve; the weapon given away (when two are carried) appears as a pickup at
  // `pickup`. Returns whether the swap happened.
  bool SwapWeapon(WeaponNames newWeapon, const engine::Transform& pickup, int totalAmmo, int clipAmmo);
  // Spawns the pickup of `weaponDrop` at `spawn` with ammo.x in its magazine and ammo.y in reserve.
  void SpawnDrop(WeaponNames weaponDrop, const engine::Transform& spawn, const glm::ivec2& ammo);
  // Listener of PlayerManager::OnNearPickup: soaks up a pickup of a carried kind.
  void OnNearPickup(WeaponPickup& pickup);
  // Moves the hub's inventory of each carried weapon's kind into that weapon (slot in hand
  // first; a weapon that cannot reload takes the rounds in its magazine). Rounds of a kind no
  // carried weapon uses wait in the inventory.
  void FeedFromInventory();

  // Slot 1 holstered, slot 0 taken out; the health, the pickup listener, the health packs.
  void OnStart() override;
  // The pack count on the HUD; then the record's switch, swap and heal requests.
  void OnFixedStep() override;

  static void Register(engine::TypeRegistry& registry);

  engine::Routine SwitchWeaponSequence(engine::Ref<Weapon> newWeapon, engine::Ref<Weapon> oldWeapon);
  engine::Routine SwapWeaponSequence(WeaponTemplate newTemplate, engine::Ref<Weapon> oldWeapon, bool destroyOld,
                                     int newIndex, int clipAmmo, int ammo);

 private:
  bool HealingGunActive() const;
  // Spawns the held template as a child of this object at its pose, with `clipAmmo` and a
  // reserve of `ammo` (shown).
  Weapon* SpawnHeld(const WeaponTemplate& entry, int clipAmmo, int ammo);
  void Feed(Weapon& weapon);

  engine::Connection nearPickup_;
  bool switchAsked_ = false;  // the record's switch flag at the previous step
  bool swapAsked_ = false;    // the record's swap flag at the previous step
};
