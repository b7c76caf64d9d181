// The player's inventory in a headless level: switching, swapping (one weapon carried or two, a
// weapon given away with or without rounds, refusals), soaking up a pickup of a carried kind,
// ammunition drops that feed the weapons, the heal request, the weapon input, the catalogue and
// the weapon spawner's weighted draw.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/player/AmmoDrop.h"
#include "game/player/AmmoModule.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWeaponInput.h"
#include "game/player/PlayerWeaponLoader.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/player/SpawnableWeapon.h"
#include "game/player/WeaponSpawner.h"

namespace player_testing {
namespace {

// Runs the weapon manager with real guns, pickups and ammunition in a small world, driven through
// the input record. The fixture fills the static weapon catalogue with detached templates and
// builds a player whose manager stays inactive until Carry fills its slots and activates it. From
// then on a test raises a request flag for one step, lets enough time pass for guns to be put away
// and taken out, and reads the slots, the hub's ammunition and the pickups left in the world. The
// last tests cover the catalogue loader, the weighted draw and the weapon spawner.
struct GunSpec {
  WeaponNames kind;
  AmmoType ammo;
  int clip;     // magazine size, and the starting magazine
  int reserve;  // starting reserve
};
// Pistol and rifle share Light rounds and the shotgun takes Heavy, which lets the ammunition test
// drop rounds that the carried pistol cannot use.
const GunSpec kPistol{WeaponNames::Pistol, AmmoType::Light, 12, 48};
const GunSpec kRifle{WeaponNames::AssaultRifle, AmmoType::Light, 30, 90};
const GunSpec kShotgun{WeaponNames::Shotgun, AmmoType::Heavy, 6, 18};

// A test calls Carry once before it reads a slot or sends a request. Fields of the guns, the hub
// or the health may be changed after that, because the tests advance time explicitly.
class PlayerWeaponManagerTest : public PlayerTest {
 protected:
  PlayerWeaponManagerTest() {
    engine::SetConsoleLogging(false);
    // The catalogue has to be filled before a swap, since the manager builds the new gun and the
    // pickup left behind from its kind's templates.
    for (const GunSpec& spec : {kPistol, kRifle, kShotgun}) Catalogue(spec);
    engine::GameObject& player = Player();
    health = &player.AddComponent<PlayerHealth>();
    slots = &world.CreateObject("Weapons", &player);
    slots->transform().SetLocalPosition(engine::Vec3(0.0f, 1.6f, 0.0f));
    // Kept inactive so that the manager's hub, spawner and weapons are set before it starts; Carry
    // activates it.
    slots->SetActive(false);
    inventory = &slots->AddComponent<PlayerWeaponManager>();
    inventory->manager = hub;
    inventory->spawner = &slots->transform();
  }
  ~PlayerWeaponManagerTest() override { engine::SetConsoleLogging(true); }

  // Fills the slots (slot 1 may be left empty) and starts the manager.
  void Carry(const GunSpec& first, const GunSpec* second = nullptr) {
    // The guns are created under the inactive slots object, so they too start when it is
    // activated, with their fields already set.
    inventory->weapons[0] = &Held(first, slots);
    if (second) inventory->weapons[1] = &Held(*second, slots);
    slots->SetActive(true);
    Steps(1);
    // Longer than the 0.2 s take-out that Held sets, so the gun in slot 0 is ready when Carry
    // returns.
    Seconds(0.3);  // slot 0 taken out
  }
  // A held gun of `spec` under `parent` (a detached template when parent is null).
  HitscanGun& Held(const GunSpec& spec, engine::GameObject* parent) {
    engine::GameObject* object;
    if (parent) {
      object = &world.CreateObject(std::string(WeaponNameOf(spec.kind)), parent);
    } else {
      // The fixture owns detached templates through this vector, while the catalogue merely points
      // at them, so they must stay here for as long as a test may swap or spawn.
      templates.push_back(world.CreateDetachedObject(std::string(WeaponNameOf(spec.kind))));
      object = templates.back().get();
    }
    auto& gun = object->AddComponent<HitscanGun>();
    gun.thisWeapon = spec.kind;
    gun.clipSize = spec.clip;
    gun.ammoInClip = spec.clip;
    // A full switch takes about 0.4 s, 0.2 s to put away and 0.2 s to take out, which is why the
    // tests wait 0.5 s or more. Longer times here would need longer waits there.
    gun.takeOutTime = 0.2f;
    gun.putAwayTime = 0.2f;
    gun.reloadTime = 0.5f;
    gun.fireRate = 0.1f;
    auto& module = object->AddComponent<AmmoModule>();
    module.ammoType = spec.ammo;
    module.remainingAmmo = spec.reserve;
    // The gun's reserve lives in the module, so writing remainingAmmo changes what AmmoLeft
    // reports.
    gun.ammunition = &module;
    object->AddComponent<PlayerWeaponInput>().weapon = &gun;
    return gun;
  }
  // The catalogue entry of `spec`: a held template and a pickup template.
  void Catalogue(const GunSpec& spec) {
    HitscanGun& held = Held(spec, nullptr);
    // Growing the vector moves the owning pointers, not the objects, so the reference to the held
    // gun above stays valid.
    templates.push_back(world.CreateDetachedObject(std::string(WeaponNameOf(spec.kind)) + " Pickup"));
    engine::GameObject& drop = *templates.back();
    drop.SetTag("WeaponDrop");
    drop.SetLayer(kPickupLayer);
    // The trigger gives the player something to stand in: being inside it is what puts the pickup
    // at hand.
    auto& trigger = drop.AddComponent<engine::SphereCollider>();
    trigger.radius = 1.0f;
    trigger.isTrigger = true;
    auto& pickup = drop.AddComponent<WeaponPickup>();
    pickup.weaponType = spec.kind;
    pickup.ammo = spec.reserve;
    // The set is static and outlasts a test. Assigning by key replaces the entry an earlier test
    // left, where an insert would keep the old one.
    PlayerWeaponLoader::WeaponSet[spec.kind] = WeaponTemplate{spec.kind, &held, &drop};
  }
  // One physics step with a request written in the record.
  void Request(void (InputSystem::PlayerInputClass::*set)(bool)) {
    (Record().*set)(true);
    // The flag is up for this one step and lowered right after, so a following Request counts as a
    // new one and not as a flag that stayed set.
    Steps(1);
    (Record().*set)(false);
  }
  // Gives null for an empty slot as well as for a weapon that is not a HitscanGun, so tests assert
  // on slots that a swap should have filled.
  HitscanGun* Slot(int i) const {
    return dynamic_cast<HitscanGun*>(inventory->weapons[static_cast<std::size_t>(i)].get());
  }
  // The detached pickup templates are not part of the result: the swap test expects exactly one
  // pickup while three templates exist.
  std::vector<WeaponPickup*> Pickups() {
    std::vector<WeaponPickup*> found;
    world.FindAll(found);
    return found;
  }
  // Stands the player (feet) in the pickup.
  void StandIn(const WeaponPickup& pickup) {
    // Pickups are placed at a height of 0.5, so one at (0, 0.5, 6) puts the feet at (0, 0, 6), on
    // the ground.
    hub->transform().SetPosition(pickup.transform().position() - engine::Vec3(0.0f, 0.5f, 0.0f));
  }

  std::vector<std::unique_ptr<engine::GameObject>> templates;
  PlayerHealth* health = nullptr;
  engine::GameObject* slots = nullptr;
  PlayerWeaponManager* inventory = nullptr;
};

TEST_F(PlayerWeaponManagerTest, aSwitchTogglesTheSlotsAtOnceAndTakesTheOtherOutAfterThePutAway) {
  Carry(kPistol, &kRifle);
  EXPECT_FALSE(Slot(1)->gameObject().activeSelf()) << "slot 1 starts holstered";
  ASSERT_TRUE(Slot(0)->Ready());
  Request(&InputSystem::PlayerInputClass::SetSwitch);
  EXPECT_EQ(inventory->currentWeapon, 1) << "the slot changes at once";
  EXPECT_TRUE(inventory->switchingWeapons);
  // Sent one step into the switch. Were it obeyed, the slot would toggle back to 0.
  Request(&InputSystem::PlayerInputClass::SetSwitch);
  EXPECT_EQ(inventory->currentWeapon, 1) << "a switch request while switching is ignored";
  Seconds(0.5);
  EXPECT_FALSE(inventory->switchingWeapons);
  EXPECT_FALSE(Slot(0)->gameObject().activeSelf()) << "put away";
  EXPECT_TRUE(Slot(1)->gameObject().activeSelf());
  EXPECT_TRUE(Slot(1)->Ready()) << "taken out";
}

// The input freeze keeps a switch flag as it was; a flag left set asks for one switch, not one
// after every take-out for as long as the freeze lasts.
TEST_F(PlayerWeaponManagerTest, aSwitchFlagThatStaysSetSwitchesOnce) {
  Carry(kPistol, &kRifle);
  Record().SetSwitch(true);
  // Twelve quarters make 3 s. At roughly 0.4 s a switch, a flag that kept asking would toggle
  // about seven more times, and some of the samples would read slot 0.
  for (int quarter = 1; quarter <= 12; ++quarter) {
    Seconds(0.25);
    ASSERT_EQ(inventory->currentWeapon, 1) << "after " << quarter * 0.25 << " s";
  }
  EXPECT_FALSE(inventory->switchingWeapons);
  Record().SetSwitch(false);
  // The manager needs a step with the flag down to notice the drop; otherwise the next Request
  // would look like the same flag still held.
  Steps(1);
  Request(&InputSystem::PlayerInputClass::SetSwitch);
  EXPECT_EQ(inventory->currentWeapon, 0) << "a new request after the flag dropped switches again";
}

TEST_F(PlayerWeaponManagerTest, withOneWeaponASwitchDoesNothing) {
  Carry(kPistol);
  Request(&InputSystem::PlayerInputClass::SetSwitch);
  EXPECT_EQ(inventory->currentWeapon, 0);
  EXPECT_FALSE(inventory->switchingWeapons);
}

// A swap for a pickup at hand, and what the level holds afterwards.
struct SwapCase {
  const char* name;
  bool carryTwo;                    // pistol (in hand) and rifle; else the pistol alone
  bool emptyInHand;                 // the pistol in hand has no rounds at all
  GunSpec pickup;                   // the pickup at hand (clip 5 in its magazine, 40 in reserve)
  std::vector<std::string> events;  // raised, in order
  int slot;                         // where the new weapon goes
  bool pistolLeftBehind;            // a pistol pickup appears where the pickup lay
};

TEST_F(PlayerWeaponManagerTest, aSwapTakesThePickupAndLeavesTheWeaponInHandBehindWithItsRounds) {
  const SwapCase cases[] = {
      {"one carried", false, false, kRifle, {"picked up"}, 1, false},
      {"two carried", true, false, kShotgun, {"dropped pistol", "picked up"}, 0, true},
      {"two carried, the pistol empty", true, true, kShotgun, {"dropped pistol", "picked up"}, 0, false},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> events;
    engine::Connection picked = PlayerWeaponManager::OnPickedUpWeapon.Connect([&] { events.push_back("picked up"); });
    engine::Connection dropped =
        PlayerWeaponManager::OnDroppedPistol.Connect([&] { events.push_back("dropped pistol"); });
    // A fresh player for each case.
    if (slots->activeSelf()) {
      // The slots are inactive only before the first Carry, so the first case uses the
      // constructor's player and the later ones replace it.
      world.Destroy(&hub->gameObject());
      // The second case leaves a pistol pickup in the world, which would spoil the third case's
      // check that nothing is left.
      for (WeaponPickup* p : Pickups()) world.Destroy(&p->gameObject());
      Frames(1);
      engine::GameObject& player = Player();
      health = &player.AddComponent<PlayerHealth>();
      slots = &world.CreateObject("Weapons", &player);
      slots->SetActive(false);
      inventory = &slots->AddComponent<PlayerWeaponManager>();
      inventory->manager = hub;
      inventory->spawner = &slots->transform();
    }
    Carry(kPistol, c.carryTwo ? &kRifle : nullptr);
    // 7 and 20 differ from the pistol's starting 12 and 48, so finding them on the dropped pickup
    // proves that it took the gun's current rounds.
    Slot(0)->ammoInClip = c.emptyInHand ? 0 : 7;
    Slot(0)->ammunition->remainingAmmo = c.emptyInHand ? 0 : 20;
    WeaponPickup& pickup = Pickup(engine::Vec3(0.0f, 0.5f, 6.0f), c.pickup.kind, 5, 40);
    // Copied now, because the swap destroys the pickup and the position is compared afterwards.
    const engine::Vec3 lay = pickup.transform().position();
    StandIn(pickup);
    Steps(1);
    ASSERT_EQ(hub->GetPickup(), &pickup);
    // The reference reads as null once the object is gone, so the check below accepts a pickup
    // already destroyed as well as one still waiting for it.
    const engine::Ref<engine::GameObject> taken(&pickup.gameObject());
    Request(&InputSystem::PlayerInputClass::SetSwap);
    EXPECT_EQ(events, c.events);
    EXPECT_TRUE(!taken.get() || taken->destroyPending()) << "the pickup is taken";
    Seconds(0.5);  // put away and taken out
    ASSERT_NE(Slot(c.slot), nullptr);
    EXPECT_EQ(Slot(c.slot)->thisWeapon, c.pickup.kind);
    // With one weapon carried the new one fills the free slot 1; with two it replaces the one in
    // hand, slot 0. Either way it ends up in hand.
    EXPECT_EQ(inventory->currentWeapon, c.slot);
    EXPECT_TRUE(Slot(c.slot)->Ready());
    EXPECT_EQ(Slot(c.slot)->ammoInClip, 5) << "the pickup's magazine";
    EXPECT_EQ(Slot(c.slot)->AmmoLeft(), 40) << "and its reserve";
    EXPECT_EQ(Slot(c.slot)->spawner.get(), &slots->transform()) << "fires from the manager's origin";
    std::vector<WeaponPickup*> left = Pickups();
    if (c.pistolLeftBehind) {
      ASSERT_EQ(left.size(), 1u);
      EXPECT_EQ(left[0]->weaponType, WeaponNames::Pistol);
      EXPECT_EQ(left[0]->ammoInClip, 7);
      EXPECT_EQ(left[0]->ammo, 20);
      EXPECT_FALSE(left[0]->worldSpawned);
      EXPECT_LT(glm::distance(left[0]->transform().position(), lay), 1e-4f) << "where the taken pickup lay";
    } else {
      // The empty pistol still raises the dropped event, as the third case lists, but a weapon
      // without rounds yields no pickup.
      EXPECT_TRUE(left.empty()) << "nothing is left behind";
    }
    if (c.carryTwo) {
      EXPECT_NE(Slot(1), nullptr) << "the other slot keeps its weapon";
    }
  }
}

TEST_F(PlayerWeaponManagerTest, aSwapIsRefusedWhileHealingReloadingTakingOutOrAwayFromAPickup) {
  Carry(kPistol, &kRifle);
  WeaponPickup& pickup = Pickup(engine::Vec3(0.0f, 0.5f, 6.0f), WeaponNames::Shotgun, 6, 12);
  struct Case {
    const char* name;
    std::function<void()> arrange;
  } cases[] = {
      {"at no pickup", [&] { hub->transform().SetPosition(engine::Vec3(0, 0, -6)); }},
      {"reloading",
       [&] {
         StandIn(pickup);
         // With 3 of 12 rounds the magazine has room, so Reload has something to do.
         Slot(0)->ammoInClip = 3;
         Slot(0)->Reload();
       }},
      {"taking out",
       [&] {
         StandIn(pickup);
         Slot(0)->TakeOutWeapon();
       }},
      {"gun locked by a heal",
       [&] {
         StandIn(pickup);
         Slot(0)->gunLocked = true;
       }},
  };
  // The cases share one player and one pickup. That works because each swap is refused, which
  // leaves the pickup in place for the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    Steps(1);
    Request(&InputSystem::PlayerInputClass::SetSwap);
    EXPECT_FALSE(pickup.gameObject().destroyPending()) << "the pickup stays";
    EXPECT_EQ(Slot(0)->thisWeapon, WeaponNames::Pistol);
    // The lock has no timer in this test, so it is cleared by hand. The second that follows
    // outlasts the 0.5 s reload and the 0.2 s take-out, so a later case is refused for its own
    // reason.
    Slot(0)->gunLocked = false;
    Seconds(1.0);
  }
}

TEST_F(PlayerWeaponManagerTest, walkingOverAPickupOfACarriedKindSoaksUpItsRoundsAndOtherKindsStay) {
  Carry(kPistol, &kRifle);
  // Held through a reference because this pickup is destroyed on contact; the shotgun below stays,
  // so a plain reference is enough for it.
  engine::Ref<WeaponPickup> rifle(&Pickup(engine::Vec3(0.0f, 0.5f, 6.0f), WeaponNames::AssaultRifle, 10, 25));
  WeaponPickup& shotgun = Pickup(engine::Vec3(6.0f, 0.5f, 0.0f), WeaponNames::Shotgun, 6, 12);
  StandIn(*rifle);
  Steps(2);
  // The rifle is holstered in slot 1 and still gets the rounds: 90 in reserve plus 10 from the
  // magazine and 25 from the reserve of the pickup make 125.
  EXPECT_EQ(Slot(1)->AmmoLeft(), 90 + 35) << "magazine and reserve go to the reserve";
  EXPECT_FALSE(rifle) << "and the pickup is gone";
  Steps(2);
  EXPECT_EQ(Slot(1)->AmmoLeft(), 125) << "soaked once";
  StandIn(shotgun);
  Steps(3);
  EXPECT_FALSE(shotgun.gameObject().destroyPending()) << "a kind not carried waits for a swap";
  // A pickup whose weapon has no reserve puts its rounds in the magazine.
  WeaponPickup& charge = Pickup(engine::Vec3(-6.0f, 0.5f, 0.0f), WeaponNames::Pistol, 4, 0);
  charge.nonreloadable = true;
  StandIn(charge);
  Steps(2);
  // The 4 rounds go on top of a full magazine, giving 16 in a magazine of 12: the clip size does
  // not cap them, and the reserve stays at 48.
  EXPECT_EQ(Slot(0)->ammoInClip, 12 + 4);
  EXPECT_EQ(Slot(0)->AmmoLeft(), 48);
}

TEST_F(PlayerWeaponManagerTest, anAmmunitionDropIsNeverWasted) {
  Carry(kPistol);
  auto drop = [&](AmmoType type, int amount, const engine::Vec3& at) -> AmmoDrop& {
    engine::GameObject& object = world.CreateObject("drop");
    // Inactive while it is built, so the drop does not meet the player before its layer, place,
    // type and amount are set.
    object.SetActive(false);
    object.SetLayer(kPickupLayer);
    object.transform().SetPosition(at);
    auto& trigger = object.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    auto& box = object.AddComponent<AmmoDrop>();
    box.ammoType = type;
    box.ammoAmount = amount;
    object.SetActive(true);
    return box;
  };
  // Rounds of a carried kind go into that weapon's reserve.
  engine::Ref<AmmoDrop> light(&drop(AmmoType::Light, 30, engine::Vec3(0.0f, 0.5f, 4.0f)));
  hub->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 4.0f));
  Steps(2);
  EXPECT_FALSE(light) << "collected";
  EXPECT_EQ(Slot(0)->AmmoLeft(), 48 + 30);
  // Zero shows that the rounds moved on to the pistol and were not counted in both places.
  EXPECT_EQ(hub->GetAmmoRemaining(AmmoType::Light), 0);
  // Rounds of a kind no carried weapon uses wait in the hub's inventory...
  drop(AmmoType::Heavy, 12, engine::Vec3(0.0f, 0.5f, 8.0f));
  hub->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 8.0f));
  Steps(2);
  EXPECT_EQ(hub->GetAmmoRemaining(AmmoType::Heavy), 12);
  // ...until a weapon of that kind is carried.
  WeaponPickup& shotgun = Pickup(engine::Vec3(0.0f, 0.5f, 12.0f), WeaponNames::Shotgun, 6, 6);
  StandIn(shotgun);
  Steps(1);
  Request(&InputSystem::PlayerInputClass::SetSwap);
  Seconds(0.6);
  ASSERT_NE(Slot(1), nullptr);
  // The pickup's own reserve of 6 plus the 12 rounds that waited in the hub.
  EXPECT_EQ(Slot(1)->AmmoLeft(), 6 + 12);
  EXPECT_EQ(hub->GetAmmoRemaining(AmmoType::Heavy), 0);
  // A drop collected during a switch waits for it to end instead of going to a weapon on its way out.
  Request(&InputSystem::PlayerInputClass::SetSwitch);
  ASSERT_TRUE(inventory->switchingWeapons);
  // The swap left the shotgun in hand, so this switch is bringing the pistol back. Its Light
  // rounds stay in the hub until the pistol is out, then make 88 in reserve.
  hub->AddAmmo(AmmoType::Light, 10);
  Steps(1);
  EXPECT_EQ(hub->GetAmmoRemaining(AmmoType::Light), 10);
  Seconds(0.6);
  EXPECT_EQ(hub->GetAmmoRemaining(AmmoType::Light), 0);
  EXPECT_EQ(Slot(0)->AmmoLeft(), 48 + 30 + 10);
}

TEST_F(PlayerWeaponManagerTest, aHealNeedsAPackAndMissingHealthAndAnEmptyHealingSlotIsSafe) {
  Carry(kPistol);
  health->maxHealth = 100.0f;
  health->currentHealth = 50.0f;
  Request(&InputSystem::PlayerInputClass::SetHeal);
  EXPECT_FALSE(inventory->switchingWeapons) << "no healing gun: nothing";
  // A healing gun stand-in with packs.
  HitscanGun& healer = Held(GunSpec{WeaponNames::Pistol, AmmoType::HealthPacks, 1, 2}, slots);
  healer.gameObject().SetActive(false);
  inventory->HealingGun = &healer;
  struct Case {
    float health;
    int packs;
    bool heals;
  } cases[] = {{99.5f, 2, false}, {50.0f, 0, false}, {50.0f, 2, true}};
  // Half a point missing is too little, and 50 health without packs is refused too. The healing
  // case comes last because it leaves the healing gun out, which would upset a case after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    health->currentHealth = c.health;
    healer.ammunition->remainingAmmo = c.packs;
    Request(&InputSystem::PlayerInputClass::SetHeal);
    EXPECT_EQ(inventory->switchingWeapons, c.heals);
    Seconds(0.5);
    EXPECT_EQ(healer.gameObject().activeSelf(), c.heals) << "the healing gun is out";
  }
}

TEST_F(PlayerWeaponManagerTest, theWeaponInputPassesFireAndReloadUnlessTheWeaponMayNotShoot) {
  Carry(kPistol);
  HitscanGun& gun = *Slot(0);
  // Written straight to the record and left up, because fire is held: the next step must stop the
  // gun by playerCanShoot alone, with the flag still set.
  Record().SetShoot(true);
  Steps(1);
  EXPECT_TRUE(gun.shooting);
  gun.GetComponent<PlayerWeaponInput>()->playerCanShoot = false;
  Steps(1);
  EXPECT_FALSE(gun.shooting);
  Record().SetShoot(false);
  gun.ammoInClip = 2;
  Request(&InputSystem::PlayerInputClass::SetReload);
  EXPECT_FALSE(gun.isReady) << "reloading";
}

TEST_F(PlayerWeaponManagerTest, theCatalogueStopsAtADuplicateAndAnUnknownKindHasNoTemplates) {
  auto directory = std::make_shared<PlayerWeaponDirectory>();
  // These are copies, taken before the loader below starts, because loading replaces the contents
  // of the static set.
  const WeaponTemplate pistol = PlayerWeaponLoader::WeaponSet.at(WeaponNames::Pistol);
  const WeaponTemplate rifle = PlayerWeaponLoader::WeaponSet.at(WeaponNames::AssaultRifle);
  const WeaponTemplate shotgun = PlayerWeaponLoader::WeaponSet.at(WeaponNames::Shotgun);
  directory->templates = {pistol, rifle, pistol, shotgun};
  // Counted from zero: index 2 is the second pistol, not the first.
  EXPECT_EQ(directory->FirstDuplicate(), std::optional<std::size_t>(2));
  engine::GameObject& level = world.CreateObject("Loader");
  level.SetActive(false);
  level.AddComponent<PlayerWeaponLoader>().CurrentDirectory = directory;
  engine::LogCapture log;
  level.SetActive(true);
  EXPECT_EQ(PlayerWeaponLoader::WeaponSet.size(), 2u) << "the entries before the duplicate";
  EXPECT_EQ(log.Count("second entry for Pistol"), 1);
  // The shotgun stood after the duplicate and was not loaded. GetWeapon answers with empty
  // templates, where the at() used above would throw.
  const WeaponTemplate missing = PlayerWeaponLoader::GetWeapon(WeaponNames::Shotgun);
  EXPECT_FALSE(missing.weaponTemplate);
  EXPECT_FALSE(missing.dropTemplate);
}

TEST(SpawnableWeaponDraw, aWeightOfOneAgainstThreeComesUpAQuarterOfTheTime) {
  engine::TypeRegistry registry;
  engine::World world{registry};
  std::unique_ptr<engine::GameObject> a = world.CreateDetachedObject("a");
  std::unique_ptr<engine::GameObject> b = world.CreateDetachedObject("b");
  const SpawnableWeapon pool[] = {{a.get(), 1.0f}, {b.get(), 3.0f}};
  engine::Random random(7);
  int first = 0;
  constexpr int kDraws = 8000;
  // The weights 1 and 3 give the first entry a share of 1 / (1 + 3) = 0.25. Over 8000 draws the
  // standard deviation is about 0.005, so the tolerance of 0.02 is some four of them, and the
  // fixed seed makes the run repeatable.
  for (int i = 0; i < kDraws; ++i) first += SpawnableWeapon::ChooseRandomWeapon(pool, random) == a.get() ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(first) / kDraws, 0.25, 0.02);
  EXPECT_EQ(SpawnableWeapon::ChooseRandomWeapon({}, random), nullptr) << "an empty pool gives nothing";
  const SpawnableWeapon zero[] = {{a.get(), 0.0f}, {b.get(), 2.0f}};
  for (int i = 0; i < 200; ++i) EXPECT_EQ(SpawnableWeapon::ChooseRandomWeapon(zero, random), b.get());
}

TEST_F(PlayerWeaponManagerTest, aSpawnerPlacesOnePickupPerPointAtMostAndMarksThemWorldSpawned) {
  Perks({Powerups::ExtraAmmo});
  std::vector<engine::Vec3> points;
  engine::GameObject& spawnerObject = world.CreateObject("Weapons");
  spawnerObject.SetActive(false);
  auto& spawner = spawnerObject.AddComponent<WeaponSpawner>();
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& point = world.CreateObject("spot");
    // The points lie 10 apart, from x = -20 to x = 20, so a pickup can match no more than one of
    // them.
    point.transform().SetPosition(engine::Vec3(static_cast<float>(i) * 10.0f - 20.0f, 0.0f, 30.0f));
    spawner.spawnPoints.emplace_back(&point.transform());
    // Positions are kept separately because the spawner empties its own list of points.
    points.push_back(point.transform().position());
  }
  spawner.weaponPool = {{PlayerWeaponLoader::WeaponSet.at(WeaponNames::Shotgun).dropTemplate, 1.0f}};
  // Three more than there are points, to force the cut to 5.
  spawner.numberOfWeapons = 8;
  spawnerObject.SetActive(true);  // the level chose its configuration
  Frames(1);
  EXPECT_EQ(spawner.numberOfWeapons, 5) << "cut to the points";
  const std::vector<WeaponPickup*> placed = Pickups();
  ASSERT_EQ(placed.size(), 5u);
  for (const engine::Vec3& point : points) {
    int here = 0;
    for (const WeaponPickup* pickup : placed)
      here += glm::distance(pickup->transform().position(), point) < 1e-4f ? 1 : 0;
    EXPECT_EQ(here, 1) << "one per point";
  }
  for (const WeaponPickup* pickup : placed) {
    EXPECT_TRUE(pickup->worldSpawned);
    // 2 * 18 = 36 rounds, against the 18 written in the template.
    EXPECT_EQ(pickup->ammo, 2 * kShotgun.reserve) << "ExtraAmmo doubles a world pickup's reserve";
  }
  EXPECT_TRUE(spawner.spawnPoints.empty());
}

}  // namespace
}  // namespace player_testing
