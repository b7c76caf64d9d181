// The hitscan gun: magazine and reserve, reloads and their interruption, the spread cone, the
// holster refill, the perks of a starting gun, tracers and pooled impacts, the ammunition HUD,
// and a reloadable gun without a reserve.
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "WeaponFixture.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/HudManager.h"

namespace weapon_testing {
namespace {

// ---- Reserve arithmetic ----

struct TakeCase {
  int reserve;
  int amount;
  int returned;
  int left;
};

TEST_F(WeaponTest, AmmoModuleTakesWhatThereIsAndPutsNegativeAmountsBack) {
  // The amount returned is the smaller of reserve and request, and the reserve drops by exactly
  // that. A negative request therefore adds rounds: 3 take -2 returns -2 and leaves 3 - (-2) = 5,
  // while 12 take 30 returns 12 and leaves 0.
  const TakeCase cases[] = {{12, 30, 12, 0}, {40, 30, 30, 10}, {30, 30, 30, 0}, {0, 5, 0, 0},
                            {0, -5, -5, 5},  {7, 0, 0, 7},     {3, -2, -2, 5}};
  AmmoModule& module = world.CreateObject("ammo").AddComponent<AmmoModule>();
  for (const TakeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.reserve) + " take " + std::to_string(c.amount));
    module.SetAmmo(c.reserve, false);
    EXPECT_EQ(module.TakeAmmo(c.amount), c.returned);
    EXPECT_EQ(module.AmmoLeft(), c.left);
  }
}

// ---- Magazine and reload ----

TEST_F(WeaponTest, AReloadSwapsMagazinesWithoutChangingTheTotal) {
  struct Case {
    int clipSize, inClip, reserve;
    int clipAfter, reserveAfter;
    const char* name;
  };
  // The new magazine is drawn from the reserve before the old rounds go back. With 8 in the
  // magazine and 5 in reserve the gun loads 5 and returns 8; putting the 8 back first would have
  // made 13 available. With 3 and 100 it loads 12, leaving 88, and the returned 3 make 91.
  const Case table[] = {{30, 0, 100, 30, 70, "empty magazine, deep reserve"},
                        {30, 8, 5, 5, 8, "a small reserve keeps the old rounds"},
                        {30, 12, 18, 18, 12, "partial reserve"},
                        {12, 3, 100, 12, 91, "partial magazine"},
                        {12, 14, 10, 10, 14, "an overfull magazine comes back normal"}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
      g.clipSize = c.clipSize;
      g.ammoInClip = c.inClip;
      Reserve(g, c.reserve);
    });
    int reloads = 0;
    engine::Connection listening = gun.OnReload.Connect([&] { ++reloads; });
    Frames(1);
    gun.Reload();
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(gun.isReady) << "not ready while reloading";
    EXPECT_FALSE(gun.CanShoot());
    // The two waits bracket a reload of about one second: at 0.95 s no rounds may have moved, at
    // 1.05 s the swap must be done. A different reload time would upset both checks.
    Seconds(0.95);
    EXPECT_EQ(gun.ammoInClip, c.inClip) << "nothing moves before reloadTime";
    Seconds(0.1);
    EXPECT_TRUE(gun.isReady);
    EXPECT_EQ(gun.ammoInClip, c.clipAfter);
    EXPECT_EQ(gun.AmmoLeft(), c.reserveAfter);
    // In the overfull case 14 + 10 becomes 10 + 14: rounds above the clip size go to the reserve
    // and are not lost.
    EXPECT_EQ(gun.ammoInClip + gun.AmmoLeft(), c.inClip + c.reserve);
  }
}

TEST_F(WeaponTest, TheLastRoundStartsTheReloadInTheSameFrame) {
  HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
    g.clipSize = 12;
    g.ammoInClip = 1;
    Reserve(g, 24);
  });
  int reloads = 0, shots = 0;
  engine::Connection a = gun.OnReload.Connect([&] { ++reloads; });
  engine::Connection b = gun.OnShoot.Connect([&] { ++shots; });
  gun.shooting = true;
  Frames(1);
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(gun.ammoInClip, 0);
  EXPECT_EQ(reloads, 1) << "the empty magazine reloads at once";
  Seconds(0.95);
  EXPECT_EQ(shots, 1) << "no shot while reloading";
  Seconds(0.1);
  EXPECT_EQ(shots, 2) << "the held trigger fires again once the reload is done";
  // The reload takes 12 of the 24 reserve rounds and the held trigger spends one at once, which
  // leaves 11 in the magazine and 12 in reserve.
  EXPECT_EQ(gun.ammoInClip, 11);
  EXPECT_EQ(gun.AmmoLeft(), 12);
}

TEST_F(WeaponTest, AReloadIsRefusedWhenFullWithAnEmptyReserveWhileNotReadyOrWhenNotReloadable) {
  struct Refusal {
    const char* name;
    int inClip;
    int reserve;
    bool canReload;
    bool takingOut;
  };
  // Each row breaks one condition and keeps the others, so a refusal can be traced to that
  // condition.
  const Refusal cases[] = {{"full magazine", 30, 50, true, false},
                           {"empty reserve", 4, 0, true, false},
                           {"not ready", 4, 50, true, true},
                           {"not reloadable", 4, 50, false, false}};
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
      g.ammoInClip = c.inClip;
      g.canReload = c.canReload;
      Reserve(g, c.reserve);
    });
    int reloads = 0;
    engine::Connection listening = gun.OnReload.Connect([&] { ++reloads; });
    Frames(1);
    // Taking the gun out makes it not ready, so the Reload right after is refused. Since 4 rounds
    // remain in the magazine, the end of the take-out starts no reload of its own either.
    if (c.takingOut) gun.TakeOutWeapon();
    gun.Reload();
    Seconds(1.2);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(gun.ammoInClip, c.inClip);
    EXPECT_EQ(gun.AmmoLeft(), c.reserve);
  }
}

TEST_F(WeaponTest, PuttingAwayDuringAReloadStopsItAndTheTakeOutReloadsAnEmptyMagazine) {
  HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
    g.ammoInClip = 1;
    Reserve(g, 50);
  });
  gun.shooting = true;
  Frames(1);
  gun.shooting = false;
  ASSERT_EQ(gun.ammoInClip, 0);
  ASSERT_FALSE(gun.isReady) << "reloading";
  // The reload is cut off about halfway. The 1.5 s after the put-away would have been enough to
  // finish it, had it kept running.
  Seconds(0.5);
  gun.PutAwayWeapon();
  Seconds(1.5);
  EXPECT_FALSE(gun.gameObject().activeSelf());
  EXPECT_EQ(gun.ammoInClip, 0) << "the interrupted reload moved no rounds";
  EXPECT_EQ(gun.AmmoLeft(), 50);

  int reloads = 0;
  engine::Connection listening = gun.OnReload.Connect([&] { ++reloads; });
  // The put-away left the object inactive, so it has to be activated before the take-out. It was
  // away for about 1.5 s, well short of the seven-second refill, so the magazine is still empty
  // and the take-out must start a real reload.
  gun.gameObject().SetActive(true);
  gun.TakeOutWeapon();
  EXPECT_FALSE(gun.isReady);
  Seconds(0.35);
  EXPECT_EQ(reloads, 1) << "the take-out ends in a reload of the empty magazine";
  EXPECT_FALSE(gun.isReady);
  Seconds(1.05);
  EXPECT_TRUE(gun.isReady);
  EXPECT_EQ(gun.ammoInClip, 30);
  EXPECT_EQ(gun.AmmoLeft(), 20);
}

struct HolsterCase {
  double awaySeconds;
  int clipAfter;
  int reserveAfter;
};

TEST_F(WeaponTest, AGunHolsteredForMoreThanSevenSecondsComesBackWithAFreshMagazine) {
  // The second gun is made more than 7 s into the game: its creation is no return from the
  // holster, so it keeps its 3 rounds until it has really been away.
  for (const HolsterCase c : {HolsterCase{8.0, 30, 23}, HolsterCase{6.0, 3, 50}}) {
    SCOPED_TRACE(c.awaySeconds);
    HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
      g.ammoInClip = 3;
      Reserve(g, 50);
    });
    Frames(1);
    int reloads = 0;
    engine::Connection listening = gun.OnReload.Connect([&] { ++reloads; });
    gun.gameObject().SetActive(false);
    Seconds(c.awaySeconds);
    gun.gameObject().SetActive(true);
    // No frame runs between the activation and these checks, so the refill has to happen during
    // the activation itself. After 8 s the 53 rounds split into 30 and 23; after 6 s the 3 and 50
    // stay untouched.
    EXPECT_EQ(gun.ammoInClip, c.clipAfter);
    EXPECT_EQ(gun.AmmoLeft(), c.reserveAfter);
    EXPECT_EQ(reloads, 0) << "a silent refill";
    EXPECT_TRUE(gun.isReady);
  }
}

// ---- A reloadable gun without a reserve ----

TEST_F(WeaponTest, AReloadableGunWithoutAnAmmoModuleNeverPutsMinusOneInItsMagazine) {
  engine::LogCapture log;
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun& g) {
    g.clipSize = 3;
    g.ammoInClip = 3;
    g.canReload = true;
  });
  int reloads = 0;
  engine::Connection listening = gun.OnReload.Connect([&] { ++reloads; });
  gun.shooting = true;
  Seconds(2.0);
  EXPECT_EQ(gun.ammoInClip, 0) << "three shots, then empty";
  EXPECT_EQ(reloads, 0);
  EXPECT_TRUE(gun.isReady);
  // From here the test tries the other ways to a reload: a direct request, 8 s in the holster and
  // a take-out with an empty magazine. None of them may move rounds or raise OnReload, and the log
  // message must not repeat.
  gun.Reload();
  gun.gameObject().SetActive(false);
  Seconds(8.0);
  gun.gameObject().SetActive(true);  // no holster refill either
  gun.TakeOutWeapon();
  Seconds(1.0);
  EXPECT_EQ(gun.ammoInClip, 0);
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(log.Count("has no AmmoModule"), 1) << "said once";
}

// ---- Spread ----

TEST_F(WeaponTest, TheSpreadStaysInsideItsRangeAndShotsStayInsideTheCone) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun& g) {
    g.coneRange = engine::Vec2(1.0f, 6.0f);
    g.coneGrowRate = 1.5f;
    g.coneShrinkRate = 4.0f;
    g.fireRate = 0.05f;
    g.clipSize = 0;
  });
  EXPECT_FLOAT_EQ(gun.currentConeSize, 0.0f) << "set at start";
  Frames(1);
  EXPECT_FLOAT_EQ(gun.currentConeSize, 1.0f) << "starts at the minimum";
  float widest = 0.0f;
  engine::Connection listening = gun.OnShoot.Connect([&] { widest = std::max(widest, gun.currentConeSize); });
  gun.shooting = true;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    EXPECT_GE(gun.currentConeSize, 1.0f);
    EXPECT_LE(gun.currentConeSize, 6.0f);
    const float c = gun.currentConeSize;
    const engine::Vec3 dir = gun.CalculateConeFire();
    EXPECT_FLOAT_EQ(dir.z, 1.0f) << "forward stays whole: the result is not normalised";
    // The sideways limit is one hundredth of the cone size on each axis: at size 6 that is 0.06
    // beside a forward of 1, about 3.4 degrees. The axes are checked apart, so a diagonal shot may
    // lean a little more; 1e-6 absorbs rounding.
    EXPECT_LE(std::abs(dir.x), c * 0.01f + 1e-6f);
    EXPECT_LE(std::abs(dir.y), c * 0.01f + 1e-6f);
  }
  EXPECT_FLOAT_EQ(widest, 6.0f) << "sustained fire reaches the maximum";
  gun.shooting = false;
  Seconds(2.0);
  EXPECT_FLOAT_EQ(gun.currentConeSize, 1.0f) << "and shrinks back to the minimum";
}

TEST_F(WeaponTest, AZeroConeFiresExactlyAlongTheForwardAxis) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun& g) {
    g.coneRange = engine::Vec2(0.0f, 0.0f);
    g.coneGrowRate = 3.0f;
    g.clipSize = 0;
  });
  // The gun is turned by 10 degrees so that a shot along the world's z axis would miss the gun's
  // own forward by about 0.17 and fail the check.
  gun.transform().SetEulerAngles(engine::Vec3(0.0f, 10.0f, 0.0f));
  std::vector<engine::Vec3> directions;
  engine::Connection listening =
      gun.OnHit.Connect([&](const DamageDescriptor& d, const engine::Vec3&) { directions.push_back(d.direction); });
  Wall(20.0f);
  gun.shooting = true;
  Seconds(1.0);
  ASSERT_GE(directions.size(), 5u);
  for (const engine::Vec3& d : directions) EXPECT_LT(glm::distance(d, gun.transform().forward()), 1e-6f);
  EXPECT_EQ(gun.currentConeSize, 0.0f);
}

// ---- Perks ----

TEST_F(WeaponTest, ExtendedMagEnlargesAStartingGunsMagazineByHalfRoundedDown) {
  // The perk is set before the guns are made, because a starting gun applies it when it starts.
  Perks({Powerups::ExtendedMag});
  // The enlarged size is size + size / 2 in whole numbers: 7 + 3 = 10, and 1 + 0 = 1, so a
  // one-round gun gains nothing.
  const std::pair<int, int> sizes[] = {{12, 18}, {7, 10}, {30, 45}, {1, 1}};
  for (const auto& [size, enlarged] : sizes) {
    HitscanGun& starting = Gun<HitscanGun>([&](HitscanGun& g) {
      g.startingWeapon = true;
      g.clipSize = size;
      g.ammoInClip = size;
    });
    HitscanGun& other = Gun<HitscanGun>([&](HitscanGun& g) {
      g.clipSize = size;
      g.ammoInClip = size;
    });
    Frames(1);
    EXPECT_EQ(starting.clipSize, enlarged);
    EXPECT_EQ(starting.ammoInClip, enlarged) << "a full enlarged magazine";
    EXPECT_EQ(other.clipSize, size) << "only starting guns get the perk when they start";
    // -1 asks for a full magazine. The enlargement has to come before the fill, or a 12-round gun
    // would end with 12 rounds in a magazine of 18.
    other.SetAmmo(-1);
    EXPECT_EQ(other.clipSize, enlarged) << "a gun the weapon manager creates is enlarged by SetAmmo";
    EXPECT_EQ(other.ammoInClip, enlarged);
  }
}

TEST_F(WeaponTest, SetAmmoFillsOrSetsTheMagazineAndAddAmmoToClipHasNoCap) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun& g) { g.clipSize = 12; });
  gun.SetAmmo(-1);
  EXPECT_EQ(gun.ammoInClip, 12);
  gun.SetAmmo(5);
  EXPECT_EQ(gun.ammoInClip, 5);
  engine::LogCapture log;
  // Here -1 adds a whole clip size to what is there: 5 + 12 = 17, then 4 more make 21, both above
  // the clip size of 12.
  gun.AddAmmoToClip(-1);
  EXPECT_EQ(gun.ammoInClip, 17);
  gun.AddAmmoToClip(4);
  EXPECT_EQ(gun.ammoInClip, 21);
  EXPECT_EQ(log.Count("Add: -1"), 1);
  EXPECT_EQ(log.Count("Add: 4"), 1);
}

TEST_F(WeaponTest, ExtraAmmoGivesAStartingGunAReserveOf120) {
  Perks({Powerups::ExtraAmmo});
  HitscanGun& starting = Gun<HitscanGun>([&](HitscanGun& g) {
    g.startingWeapon = true;
    Reserve(g, 40);
  });
  HitscanGun& other = Gun<HitscanGun>([&](HitscanGun& g) { Reserve(g, 40); });
  Frames(1);
  // The perk sets the reserve and does not add to it; adding would give 40 + 120 = 160.
  EXPECT_EQ(starting.AmmoLeft(), 120);
  EXPECT_EQ(other.AmmoLeft(), 40);
}

TEST_F(WeaponTest, WithoutPerksAStartingGunKeepsItsContentMagazineAndReserve) {
  HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
    g.startingWeapon = true;
    g.clipSize = 12;
    // The counterpart of the perk tests: ExtendedMag would turn this 12 into 18 and ExtraAmmo the
    // reserve of 36 into 120, so a perk left active from another test would show here.
    g.ammoInClip = 12;
    Reserve(g, 36);
  });
  Frames(1);
  EXPECT_EQ(gun.clipSize, 12);
  EXPECT_EQ(gun.AmmoLeft(), 36);
}

// ---- Tracers and impacts ----

TEST_F(WeaponTest, AShotIntoAWallFiresTheTracerAndLeavesAPooledImpactFacingTheShooter) {
  // The template stays outside the scene, so the search among the roots below finds the pooled
  // copy alone. The gun gets a plain pointer to it, so this variable has to stay alive while the
  // gun fires.
  auto impactTemplate = world.CreateDetachedObject("impact");
  engine::GameObject& tracerObject = world.CreateObject("tracer");
  engine::TracerEffect& tracer = tracerObject.AddComponent<engine::TracerEffect>();
  HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
    g.ImpactFX = impactTemplate.get();
    g.TraceFX = &tracer;
  });
  Wall(10.0f);
  Frames(1);
  gun.shooting = true;
  Frames(1);
  gun.shooting = false;
  EXPECT_TRUE(tracer.isActive());
  engine::ObjectPool& pool = engine::ObjectPool::Get(world);
  EXPECT_EQ(pool.InUseCount(*impactTemplate), 1);
  std::vector<engine::GameObject*> impacts;
  for (const auto& root : world.activeScene()->roots())
    if (root->name() == "impact") impacts.push_back(root.get());
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_NEAR(impacts[0]->transform().position().z, 9.9f, 1e-3f);
  EXPECT_LT(glm::distance(impacts[0]->transform().forward(), engine::Vec3(0, 0, -1)), 1e-4f)
      << "looks along the normal";
}

TEST_F(WeaponTest, HitsOnReceiversLeaveNoImpactAndNearHitsShowNoTracer) {
  auto impactTemplate = world.CreateDetachedObject("impact");
  engine::TracerEffect& tracer = world.CreateObject("tracer").AddComponent<engine::TracerEffect>();
  HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
    g.ImpactFX = impactTemplate.get();
    g.TraceFX = &tracer;
  });
  TestReceiver& enemy = Target(engine::Vec3(0.0f, 1.0f, 2.0f));
  Frames(1);
  gun.shooting = true;
  Frames(1);
  gun.shooting = false;
  // The recorded hit proves that the shot landed, so the absent tracer and impact are not simply
  // the result of a miss.
  EXPECT_EQ(enemy.hits.size(), 1u);
  EXPECT_FALSE(tracer.isActive()) << "1.5 units away: no tracer";
  EXPECT_EQ(engine::ObjectPool::Get(world).InUseCount(*impactTemplate), 0);
}

// ---- The HUD ----

TEST_F(WeaponTest, TheReserveIsShownOnTheHudAndAHiddenReserveEmptiesTheCounter) {
  engine::GameObject& hudObject = world.CreateObject("hud");
  engine::Text& counter = world.CreateObject("counter").AddComponent<engine::Text>();
  engine::UiImage& icon = world.CreateObject("icon").AddComponent<engine::UiImage>();
  HudManager& hud = hudObject.AddComponent<HudManager>();
  hud.ammoCounter = &counter;
  hud.ammoIcons = {&icon};
  hud.genericUIColour = engine::Color{1, 1, 1, 1};
  hud.noAmmoColour = engine::Color{1, 0, 0, 1};
  // The HUD has to be in place before the gun starts, because the ammunition module shows its
  // reserve at that moment.
  ASSERT_EQ(HudManager::HUD.get(), &hud);

  HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
    g.ammoInClip = 0;
    Reserve(g, 20);
  });
  Frames(1);
  EXPECT_EQ(counter.text(), "20") << "shown when the module starts";
  gun.Reload();
  // The empty magazine has room for more than the 20 rounds in reserve, so the reload takes them
  // all and the counter drops to 0.
  Seconds(1.05);
  EXPECT_EQ(counter.text(), "0");
  EXPECT_EQ(icon.color(), hud.noAmmoColour);

  gun.ammunition->displayAmmo = false;
  // With the display off the counter is blanked, and the icon returns to its normal colour
  // although the reserve is still 0.
  gun.ammunition->UpdateAmmoHUD();
  EXPECT_EQ(counter.text(), "");
  EXPECT_EQ(icon.color(), hud.genericUIColour);

  gun.ammunition->remainingAmmo = 3;
  gun.ammunition->UpdateHealthPackAmmo();
  EXPECT_EQ(counter.text(), "") << "packs go to their own counter (none here)";
}

}  // namespace
}  // namespace weapon_testing
