// The weapon base: fire control timing, frozen input, take-out and put-away, the thick-ray hit
// test and the "SetFreezeInput" message.
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "WeaponFixture.h"

namespace weapon_testing {
namespace {

// Shots can only fall on frames, so the real interval is fireRate rounded up. Each case holds the
// trigger for about two seconds and compares the gaps between shots with that rounded value.
TEST_F(WeaponTest, AHeldTriggerFiresOncePerIntervalRoundedUpToWholeFrames) {
  struct Case {
    float fireRate;
    double frameSeconds;
  };
  // Intervals that are whole numbers of frames are left out: there rounding decides the frame.
  const Case table[] = {{0.1f, 1.0 / 60.0},   {0.23f, 1.0 / 60.0}, {0.07f, 1.0 / 60.0},
                        {0.005f, 1.0 / 60.0}, {0.11f, 1.0 / 30.0}, {0.3f, 0.045}};
  for (const Case& c : table) {
    SCOPED_TRACE(::testing::Message() << "fireRate " << c.fireRate << " frame " << c.frameSeconds);
    HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) {
      g.fireRate = c.fireRate;
      g.clipSize = 0;  // a bottomless magazine: only the clock limits the shots
    });
    std::vector<double> shots;
    std::vector<std::int64_t> frames;
    engine::Connection listening = gun.OnShoot.Connect([&] {
      shots.push_back(Now());
      frames.push_back(world.time().frameCount);
    });
    gun.shooting = true;
    // The cast drops a partial frame: 2.0 / 0.045 is 44.4, so that case runs 44 ticks.
    for (int i = 0; i < static_cast<int>(2.0 / c.frameSeconds); ++i) world.Tick(c.frameSeconds);

    ASSERT_GE(shots.size(), 2u);
    // The smallest whole number of frames that lasts strictly longer than fireRate.
    const double expected = (std::floor(c.fireRate / c.frameSeconds) + 1.0) * c.frameSeconds;
    // Worked cases: 0.23 s at 60 frames a second is 13.8 frames, so shots come 14 frames (0.2333
    // s) apart; 0.005 s is 0.3 of a frame, so one shot comes every frame; 0.3 s at 0.045 s a frame
    // is 6.67 frames, so 7 frames or 0.315 s.
    for (std::size_t i = 1; i < shots.size(); ++i) {
      EXPECT_NE(frames[i], frames[i - 1]) << "at most one shot a frame";
      EXPECT_GT(shots[i] - shots[i - 1], c.fireRate - 1e-9) << "never two shots within fireRate";
      EXPECT_NEAR(shots[i] - shots[i - 1], expected, 1e-6) << "shot " << i;
    }
    // The trigger is still held, so the gun is removed before the next case builds its own in the
    // same world.
    world.DestroyNow(gun.gameObject());
  }
}

// Freezing must block the shot without forgetting the trigger: shooting stays true through the
// frozen second, and the first frame after the thaw fires with no new press.
TEST_F(WeaponTest, ReleasedTriggerStopsFiringAndAFrozenWeaponKeepsItsMagazineAndSpread) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun& g) {
    g.coneRange = engine::Vec2(1.0f, 5.0f);
    g.coneGrowRate = 1.0f;
  });
  int shots = 0;
  engine::Connection listening = gun.OnShoot.Connect([&] { ++shots; });
  gun.shooting = true;
  Frames(1);
  EXPECT_EQ(shots, 1);
  gun.shooting = false;
  Seconds(0.5);
  EXPECT_EQ(shots, 1) << "a released trigger fires nothing";

  gun.SetFreezeInput(true);
  gun.shooting = true;
  // Read after half a second without firing, so the spread has settled and a change during the
  // freeze could only come from the weapon still acting on its trigger.
  const float cone = gun.currentConeSize;
  Seconds(1.0);
  EXPECT_EQ(shots, 1);
  // One shot from the fixture's clip of 30. The frozen second is ten times the fireRate of 0.1,
  // long enough for more shots to show.
  EXPECT_EQ(gun.ammoInClip, 29);
  EXPECT_EQ(gun.currentConeSize, cone) << "the spread had already shrunk to its minimum";
  gun.SetFreezeInput(false);
  Frames(1);
  EXPECT_EQ(shots, 2);
}

TEST_F(WeaponTest, SetFreezeInputBroadcastToThePlayerReachesItsWeapons) {
  engine::GameObject& player = world.CreateObject("player");
  // Parenting happens in the configure step, before the gun is activated. The broadcast's result
  // of 1 below is the gun alone answering from the player's tree.
  HitscanGun& gun = Gun<HitscanGun>([&](HitscanGun& g) { g.gameObject().transform().SetParent(&player.transform()); });
  // Must exist before the broadcasts, so that a message logged about the name would be counted.
  engine::LogCapture log;
  EXPECT_EQ(world.BroadcastMessage(player, "SetFreezeInput", true), 1);
  EXPECT_TRUE(gun.inputFrozen);
  EXPECT_EQ(world.BroadcastMessage(player, "SetFreezeInput", false), 1);
  EXPECT_FALSE(gun.inputFrozen);
  EXPECT_EQ(log.Count("SetFreezeInput"), 0);
}

TEST_F(WeaponTest, TakeOutMakesTheWeaponReadyAfterItsTimeAndAHeldTriggerFiresThen) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun&) {});
  int takeOuts = 0, shots = 0;
  engine::Connection a = gun.OnTakeOut.Connect([&] { ++takeOuts; });
  engine::Connection b = gun.OnShoot.Connect([&] { ++shots; });
  gun.shooting = true;
  EXPECT_FLOAT_EQ(gun.TakeOutWeapon(), 0.3f);
  EXPECT_EQ(takeOuts, 1) << "raised once when the take-out starts";
  EXPECT_FALSE(gun.Ready());
  EXPECT_FALSE(gun.Shooting()) << "the trigger is held but the weapon is not ready";
  Seconds(0.25);
  EXPECT_EQ(shots, 0);
  // Now 0.35 s in, past the take-out time of 0.3. The 0.05 s left over is shorter than the
  // fireRate of 0.1, so exactly one shot fits.
  Seconds(0.1);
  EXPECT_TRUE(gun.Ready());
  EXPECT_EQ(shots, 1) << "the held trigger fires as soon as the take-out ends";
  EXPECT_EQ(takeOuts, 1);
}

TEST_F(WeaponTest, PutAwayRaisesItsEventAndDeactivatesTheWeaponAfterItsTime) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun&) {});
  int putAways = 0;
  engine::Connection a = gun.OnPutAway.Connect([&] { ++putAways; });
  EXPECT_FLOAT_EQ(gun.PutAwayWeapon(), 0.2f);
  EXPECT_EQ(putAways, 1);
  EXPECT_FALSE(gun.isReady);
  Seconds(0.1);
  EXPECT_TRUE(gun.gameObject().activeSelf());
  // 0.25 s in total, past the put-away time of 0.2; the check at 0.1 s found the object still
  // active.
  Seconds(0.15);
  EXPECT_FALSE(gun.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(gun.PutAwayWeapon(), 0.2f) << "an inactive weapon answers its time and starts nothing";
  EXPECT_EQ(putAways, 1);
}

// The near target spans x from 0.1 to 1.1, so a thin ray at x = 0 misses it and would reach the
// far one. The sweep of radius 0.25 overlaps it by 0.15, and the nearer receiver wins.
TEST_F(WeaponTest, FireRaycastDamagesTheNearestReceiverWithThePushAlongTheShot) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun& g) { g.damage.pushForce = engine::Vec3(0.0f, 0.0f, 500.0f); });
  TestReceiver& near = Target(engine::Vec3(0.6f, 1.0f, 6.0f));  // off the thin ray, inside the sweep
  TestReceiver& far = Target(engine::Vec3(0.0f, 1.0f, 12.0f));
  std::vector<DamageDescriptor> hits;
  engine::Connection listening =
      gun.OnHit.Connect([&](const DamageDescriptor& d, const engine::Vec3&) { hits.push_back(d); });
  const DamageDescriptor hit = gun.FireRaycast(engine::Vec3(0, 1, 0), engine::Vec3(0, 0, 1), 100.0f, gun.mask, 0.25f);
  ASSERT_EQ(near.hits.size(), 1u);
  EXPECT_TRUE(far.hits.empty()) << "one receiver per shot";
  EXPECT_FLOAT_EQ(near.hits[0].amount, 10.0f);
  EXPECT_NEAR(near.hits[0].pushForce.z, 500.0f, 1e-3f);
  EXPECT_TRUE(hit.Initialised());
  // TestReceiver has two bases, so the cast picks its IDamagable part, the one to compare with the
  // descriptor's component.
  EXPECT_EQ(hit.component.get(), static_cast<IDamagable*>(&near));
  EXPECT_EQ(hit.damage.pushForce, engine::Vec3(0.0f, 0.0f, 500.0f)) << "the descriptor keeps the weapon's record";
  ASSERT_EQ(hits.size(), 1u);
}

// The wall's layer stops shots but is not in damagableMask. It is 0.2 thick and centred at 5, so
// the ray meets its front face at 4.9, with the normal facing back to the gun.
TEST_F(WeaponTest, FireRaycastAtAnEnemyWhollyBehindAWallReturnsTheWall) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun&) {});
  Wall(5.0f);
  TestReceiver& enemy = Target(engine::Vec3(0.0f, 1.0f, 8.0f));
  int raised = 0;
  engine::Connection listening = gun.OnHit.Connect([&](const DamageDescriptor&, const engine::Vec3&) { ++raised; });
  const DamageDescriptor hit = gun.FireRaycast(engine::Vec3(0, 1, 0), engine::Vec3(0, 0, 1), 100.0f, gun.mask, 0.25f);
  EXPECT_TRUE(enemy.hits.empty());
  EXPECT_FALSE(hit.Initialised());
  EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(raised, 1) << "a shot into a wall is reported for its impact effect";
}

// The dummy has the right tag and layer but no receiver. It still uses up the shot: the target
// behind is spared, and unlike a wall it raises no OnHit and gives no hit point.
TEST_F(WeaponTest, FireRaycastStopsAtADamageableColliderWithoutHealth) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun&) {});
  Dummy(engine::Vec3(0.0f, 1.0f, 4.0f));
  TestReceiver& behind = Target(engine::Vec3(0.0f, 1.0f, 9.0f));
  int raised = 0;
  engine::Connection listening = gun.OnHit.Connect([&](const DamageDescriptor&, const engine::Vec3&) { ++raised; });
  const DamageDescriptor hit = gun.FireRaycast(engine::Vec3(0, 1, 0), engine::Vec3(0, 0, 1), 100.0f, gun.mask, 0.25f);
  EXPECT_TRUE(behind.hits.empty());
  EXPECT_EQ(hit.point, engine::Vec3(0.0f)) << "an all-zero descriptor";
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(raised, 0);
}

TEST_F(WeaponTest, FireRaycastSkipsCollidersWithoutADamageableTagAndMissesIntoNothing) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun&) {});
  TestReceiver& friendly = Target(engine::Vec3(0.0f, 1.0f, 4.0f), "Untagged", kEnemyLayer);
  int raised = 0;
  engine::Connection listening = gun.OnHit.Connect([&](const DamageDescriptor&, const engine::Vec3&) { ++raised; });
  // The untagged target is on a stopping layer: the thin ray ends there and reports it as a surface.
  DamageDescriptor hit = gun.FireRaycast(engine::Vec3(0, 1, 0), engine::Vec3(0, 0, 1), 100.0f, gun.mask, 0.25f);
  EXPECT_TRUE(friendly.hits.empty());
  EXPECT_FALSE(hit.Initialised());
  // The front of a sphere of radius 0.5 centred at z = 4.
  EXPECT_NEAR(hit.point.z, 3.5f, 1e-3f);
  EXPECT_EQ(raised, 1);
  // Upwards there is nothing: the point is one direction length ahead and nothing is raised.
  hit = gun.FireRaycast(engine::Vec3(0, 1, 0), engine::Vec3(0, 2, 0), 100.0f, gun.mask, 0.25f);
  // The direction is added as given, neither normalised nor stretched to the range of 100: (0, 1,
  // 0) plus (0, 2, 0) is (0, 3, 0).
  EXPECT_EQ(hit.point, engine::Vec3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(raised, 1);
}

// No Reserve() call here, so the gun has no module. Code that tests the reserve must treat -1 as
// different from 0, or such a weapon would count as out of ammunition.
TEST_F(WeaponTest, AmmunitionWithoutAModuleReadsMinusOneAndCountsAsNotEmpty) {
  HitscanGun& gun = Gun<HitscanGun>([](HitscanGun& g) { g.canReload = false; });
  EXPECT_EQ(gun.AmmoLeft(), -1);
  EXPECT_EQ(gun.TakeAmmo(5), -1);
  int reloads = 0;
  engine::Connection listening = gun.OnReload.Connect([&] { ++reloads; });
  // The qualified name skips virtual dispatch, so the base class's Reload runs even if the gun's
  // type overrides it.
  gun.Weapon::Reload();
  EXPECT_EQ(reloads, 1) << "the base reload sees a reserve of -1 as not empty";
}

}  // namespace
}  // namespace weapon_testing
