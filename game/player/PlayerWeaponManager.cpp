/*
 * Turns input requests and nearby pickups into changes of the two weapon slots and the healing
 * gun. Each physics step feeds inventory rounds to the weapons, then handles switch, swap and heal
 * in that order. Changes that take time run as routines: the caller checks switchingWeapons and
 * sets it, and the routine clears it after its last wait. currentWeapon names the slot in hand and
 * does not change while the healing gun is out, which is how the manager knows what to return to.
 */
#include "game/player/PlayerWeaponManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/economy/PowerupManager.h"
#include "game/player/AmmoModule.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerWeaponLoader.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponPickup.h"

namespace {
// Maps 0 to 1 and anything else to 0, so the result is a valid slot index.
int Other(int slot) { return slot == 0 ? 1 : 0; }
}  // namespace

Weapon* PlayerWeaponManager::GetCurrentWeapon() const {
  return currentWeapon >= 0 && currentWeapon < static_cast<int>(weapons.size()) ? weapons[currentWeapon].get()
                                                                                : nullptr;
}

bool PlayerWeaponManager::HealingGunActive() const {
  const Weapon* healer = HealingGun.get();
  return healer && healer->gameObject().activeInHierarchy();
}

void PlayerWeaponManager::OnStart() {
  // Content may list fewer or more than two weapons; after this, indexing slot 0 or 1 is valid,
  // and a missing one reads as null.
  weapons.resize(kSlots);
  if (Weapon* holstered = weapons[1].get()) holstered->gameObject().SetActive(false);
  if (Weapon* inHand = weapons[0].get()) {
    inHand->gameObject().SetActive(true);
    inHand->TakeOutWeapon();
  }
  playerHealth = gameObject().GetComponentInParent<PlayerHealth>();
  nearPickup_ = PlayerManager::OnNearPickup.Connect([this](WeaponPickup& pickup) { OnNearPickup(pickup); });
  // The count is set in both cases, so without the perk the healing gun starts at zero packs
  // whatever its content says.
  if (Weapon* healer = HealingGun.get(); healer && healer->ammunition) {
    healer->ammunition->SetAmmo(PowerupManager::GetPowerupStatus(Powerups::MaxHealthPacks) ? kPerkHealthPacks : 0,
                                true);
  }
}

void PlayerWeaponManager::OnFixedStep() {
  // 1. The healing gun's pack count on the HUD.
  if (Weapon* healer = HealingGun.get(); healer && healer->ammunition) healer->ammunition->UpdateHealthPackAmmo();
  // Runs before the record is looked up, so rounds still reach the weapons on a step without
  // input.
  if (!switchingWeapons) FeedFromInventory();
  PlayerManager* hub = manager.get();
  const InputSystem::PlayerInputClass* record = hub ? hub->PlayerInputState().get() : nullptr;
  if (!record) return;
  const bool newSwitch = record->Switch() && !switchAsked_;
  const bool newSwap = record->Swap() && !swapAsked_;
  // Remembered before the requests are acted on: one refused because a switch is running is not
  // tried again while its flag stays set. A flag set for three steps asks on the first only.
  switchAsked_ = record->Switch();
  swapAsked_ = record->Swap();
  // 3. Switch: breaks off a heal in progress, else toggles the slots.
  if (newSwitch) {
    // With the healing gun out, the request goes to its Shoot() and the slots are not toggled
    // here.
    if (HealingGunActive()) HealingGun->Shoot();
    else if (!switchingWeapons) SwitchWeapon();
  }
  // 4. Swap for the pickup at hand.
  if (newSwap && !HealingGunActive()) {
    // If the switch above has just started, SwapWeapon refuses because switchingWeapons is set,
    // and the pickup stays where it is.
    if (WeaponPickup* pickup = hub->GetPickup()) {
      int clip = pickup->ammoInClip;
      const int total = pickup->ammo;
      engine::Logf("Swapping: ({},{})", clip, total);
      // The perk adds a quarter of the magazine, rounded up: 5 rounds give ceil(1.25) = 2 more, so
      // 7. A clip of -1, which stands for a full magazine, stays -1 because ceil(-0.25) is zero.
      // Pickups left by a swap have worldSpawned false and get no bonus, so dropping and retaking
      // a weapon does not multiply its rounds.
      if (pickup->nonreloadable && pickup->worldSpawned && PowerupManager::GetPowerupStatus(Powerups::ExtraAmmo))
        clip += static_cast<int>(std::ceil(static_cast<float>(clip) * 0.25f));
      // The pickup is taken only after the swap was accepted; a refusal leaves it in the world
      // with its rounds.
      if (SwapWeapon(pickup->weaponType, pickup->transform(), total, clip)) pickup->TakePickup();
    }
  }
  // 5. Heal: a pack left, not (nearly) at full health, no switch running.
  if (record->Heal()) {
    Weapon* healer = HealingGun.get();
    const PlayerHealth* health = playerHealth.get();
    // The margin is one point: with maxHealth 100 a heal starts below 99, not at 99.5.
    if (healer && healer->AmmoLeft() > 0 && health && health->currentHealth < health->maxHealth - 1.0f &&
        !switchingWeapons)
      SwitchWeapon(healer, GetCurrentWeapon());
  }
}

void PlayerWeaponManager::SwitchWeapon() {
  Weapon* oldWeapon = GetCurrentWeapon();
  const int other = Other(currentWeapon);
  Weapon* newWeapon = weapons[other].get();
  // Checked before the flag is set, since an empty slot would otherwise start a sequence with
  // nothing to take out.
  if (!newWeapon || switchingWeapons) return;
  switchingWeapons = true;
  StartRoutine(SwitchWeaponSequence(newWeapon, oldWeapon));
  // The index moves at once, while the animations still run, so GetCurrentWeapon() already returns
  // the incoming weapon during the switch.
  currentWeapon = other;
}

void PlayerWeaponManager::SwitchWeapon(Weapon* newWeapon, Weapon* oldWeapon) {
  if (!newWeapon || !oldWeapon) return;
  // While the healing gun is active a set flag does not block the call, so the change back to the
  // weapon in hand can start.
  if (switchingWeapons && !HealingGunActive()) return;
  switchingWeapons = true;
  StartRoutine(SwitchWeaponSequence(newWeapon, oldWeapon));
}

engine::Routine PlayerWeaponManager::SwitchWeaponSequence(engine::Ref<Weapon> newWeapon,
                                                          engine::Ref<Weapon> oldWeapon) {
  // The wait lasts as long as PutAwayWeapon() reports. Weapons are held as Refs and looked up when
  // needed, because they may be gone after a wait.
  if (Weapon* old = oldWeapon.get()) co_await engine::WaitSeconds{old->PutAwayWeapon()};
  if (Weapon* next = newWeapon.get()) {
    // A holstered weapon was deactivated at the start or when it was picked up, so it has to be
    // activated before it is taken out.
    next->gameObject().SetActive(true);
    co_await engine::WaitSeconds{next->TakeOutWeapon()};
  }
  switchingWeapons = false;
}

Weapon* PlayerWeaponManager::SpawnHeld(const WeaponTemplate& entry, int clipAmmo, int ammo) {
  const engine::Transform& self = transform();
  Weapon* spawned = world().Spawn(*entry.weaponTemplate, engine::Pose{self.position(), self.rotation()}, &gameObject());
  if (!spawned) return nullptr;
  spawned->SetAmmo(clipAmmo);
  if (spawned->ammunition) spawned->ammunition->SetAmmo(ammo, true);
  return spawned;
}

bool PlayerWeaponManager::SwapWeapon(WeaponNames newWeapon, const engine::Transform& pickup, int totalAmmo,
                                     int clipAmmo) {
  const WeaponTemplate entry = PlayerWeaponLoader::GetWeapon(newWeapon);
  Weapon* inHand = GetCurrentWeapon();
  // All refusals come before any state changes, so a false result leaves slots, rounds and flag
  // untouched. A kind missing from the catalogue is caught here by its empty weaponTemplate.
  if (!inHand || !inHand->Ready() || !inHand->gameObject().activeInHierarchy() || switchingWeapons ||
      !entry.weaponTemplate || inHand->gunLocked)
    return false;
  if (weapons[1]) {
    // Two carried: the weapon in hand is given away, with its rounds, where the pickup lay.
    switchingWeapons = true;
    // Read now, because the routine destroys the old weapon after its put-away.
    const glm::ivec2 rounds(inHand->GetAmmo(), inHand->ammunition ? inHand->ammunition->remainingAmmo : 0);
    if (inHand->thisWeapon == WeaponNames::Pistol) OnDroppedPistol();
    // A weapon with no rounds at all leaves no pickup; 0 in the magazine and 12 in reserve still
    // leaves one.
    if (rounds != glm::ivec2(0, 0)) SpawnDrop(inHand->thisWeapon, pickup, rounds);
    // The slot index is passed by value, so the routine fills the slot that was in hand when the
    // swap was accepted.
    StartRoutine(SwapWeaponSequence(entry, inHand, true, currentWeapon, clipAmmo, totalAmmo));
  } else {
    // One carried: the new weapon fills slot 1 and is taken out; nothing is given away.
    Weapon* spawned = SpawnHeld(entry, clipAmmo, totalAmmo);
    if (!spawned) return false;
    // The slot must be filled before SwitchWeapon(), which does nothing for an empty one. With
    // slot 1 empty the weapon in hand is in slot 0, so the toggle lands on the new weapon.
    weapons[1] = spawned;
    spawned->gameObject().SetActive(false);
    SwitchWeapon();
  }
  // Raised when the swap is accepted, while the put-away and take-out are still running.
  OnPickedUpWeapon();
  return true;
}

engine::Routine PlayerWeaponManager::SwapWeaponSequence(WeaponTemplate newTemplate, engine::Ref<Weapon> oldWeapon,
                                                        bool destroyOld, int newIndex, int clipAmmo, int ammo) {
  if (Weapon* old = oldWeapon.get()) co_await engine::WaitSeconds{old->PutAwayWeapon()};
  if (Weapon* old = oldWeapon.get()) {
    if (destroyOld) world().Destroy(&old->gameObject());
    else old->gameObject().SetActive(false);
  }
  // Stays zero if the spawn fails, so the routine still reaches the line that clears the flag.
  float takeOut = 0.0f;
  if (Weapon* spawned = SpawnHeld(newTemplate, clipAmmo, ammo)) {
    takeOut = spawned->TakeOutWeapon();
    weapons[static_cast<std::size_t>(newIndex)] = spawned;
  }
  co_await engine::WaitSeconds{takeOut};
  switchingWeapons = false;
}

void PlayerWeaponManager::SpawnDrop(WeaponNames weaponDrop, const engine::Transform& spawn, const glm::ivec2& ammo) {
  const WeaponTemplate entry = PlayerWeaponLoader::GetWeapon(weaponDrop);
  if (!entry.dropTemplate) return;
  engine::GameObject* drop = world().Spawn(*entry.dropTemplate, engine::Pose{spawn.position(), spawn.rotation()});
  if (!drop) return;
  if (WeaponPickup* pickup = drop->GetComponent<WeaponPickup>()) {
    pickup->SetAmmo(ammo);
    // Marks the pickup as left by a player, which excludes it from the ExtraAmmo bonus.
    pickup->worldSpawned = false;
  }
}

void PlayerWeaponManager::OnNearPickup(WeaponPickup& pickup) {
  // A pickup already waiting to be destroyed can still be reported; without this check its rounds
  // could be collected twice.
  if (switchingWeapons || pickup.gameObject().destroyPending()) return;
  Weapon* carried = nullptr;
  for (const engine::Ref<Weapon>& slot : weapons)
    if (Weapon* weapon = slot.get(); weapon && weapon->thisWeapon == pickup.weaponType) {
      carried = weapon;
      break;
    }
  if (!carried || !carried->ammunition) return;
  // A nonreloadable pickup adds its rounds to the magazine; otherwise the whole total goes to the
  // reserve, where a negative amount to TakeAmmo adds.
  if (pickup.nonreloadable) carried->AddAmmoToClip(pickup.ammoInClip);
  else carried->TakeAmmo(-pickup.TotalAmmo());
  pickup.ammo = 0;
  pickup.TakePickup();
}

void PlayerWeaponManager::Feed(Weapon& weapon) {
  PlayerManager* hub = manager.get();
  if (!hub || !weapon.ammunition) return;
  const AmmoType kind = weapon.ammunition->ammoType;
  // Takes everything of the kind out of the hub. The ammunition check has to come first, since
  // rounds removed here have no way back.
  const int rounds = hub->TakeAmmo(kind, hub->GetAmmoRemaining(kind));
  if (rounds <= 0) return;
  const auto* gun = dynamic_cast<const HitscanGun*>(&weapon);
  if (gun && !gun->canReload) weapon.AddAmmoToClip(rounds);
  else weapon.TakeAmmo(-rounds);
}

void PlayerWeaponManager::FeedFromInventory() {
  // The order decides who gets shared ammunition: if both weapons use one kind and 30 rounds wait,
  // the one in hand takes all 30.
  if (Weapon* inHand = GetCurrentWeapon()) Feed(*inHand);
  if (Weapon* other = weapons[static_cast<std::size_t>(Other(currentWeapon))].get()) Feed(*other);
  if (Weapon* healer = HealingGun.get()) Feed(*healer);
}

void PlayerWeaponManager::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayerWeaponManager>("PlayerWeaponManager")
      .Field("manager", &PlayerWeaponManager::manager)
      .Field("spawner", &PlayerWeaponManager::spawner)
      .Field("weapons", &PlayerWeaponManager::weapons)
      .Field("HealingGun", &PlayerWeaponManager::HealingGun)
      .Method("SwitchWeapon", static_cast<void (PlayerWeaponManager::*)()>(&PlayerWeaponManager::SwitchWeapon));
}
