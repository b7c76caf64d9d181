// The shotgun: one wide sweep, full damage to the near distance, linear falloff to nothing at
// the far one, one receiver per blast, a push back and up.
#include <string>

#include "WeaponFixture.h"

namespace weapon_testing {
namespace {

struct FalloffCase {
  float distance;  // from the muzzle to the target's near surface
  float expected;  // damage of a 100-point blast with rangeDistance (5, 15)
};

// This checks the falloff formula alone, with no target or physics query. Between the two
// distances the damage is 100 x (15 - d) / (15 - 5), so 7.5 gives 75 and 14 gives 10.
TEST_F(WeaponTest, ShotgunDamageFallsLinearlyFromNearToFar) {
  Shotgun& gun = Gun<Shotgun>([](Shotgun& g) {
    g.damage.amount = 100.0f;
    g.rangeDistance = engine::Vec2(5.0f, 15.0f);
  });
  // The rows include both ends of the range and a point beyond each, so the result must stay at
  // 100 below 5 and at 0 above 15 instead of following the line further.
  const FalloffCase table[] = {{0.0f, 100.0f}, {3.0f, 100.0f}, {5.0f, 100.0f}, {7.5f, 75.0f},
                               {10.0f, 50.0f}, {14.0f, 10.0f}, {15.0f, 0.0f},  {40.0f, 0.0f}};
  for (const FalloffCase& c : table) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(gun.DamageAt(c.distance), c.expected, 1e-4f);
  }
}

TEST_F(WeaponTest, ShotgunBlastsDealTheFalloffOfTheTargetsDistance) {
  // (target surface distance, expected damage, expected hit) with rangeDistance (5, 15).
  struct Case {
    float surface;
    float damage;
    bool hit;
  };
  // At 12.5 the blast has 2.5 of its 10 falloff units left, hence 25. The last row lies half a
  // unit past the far distance, where no hit may be reported at all.
  const Case table[] = {{5.0f, 100.0f, true}, {10.0f, 50.0f, true}, {12.5f, 25.0f, true}, {15.5f, 0.0f, false}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.surface);
    Shotgun& gun = Gun<Shotgun>([](Shotgun& g) {
      g.damage.amount = 100.0f;
      g.rangeDistance = engine::Vec2(5.0f, 15.0f);
      g.thickness = 0.4f;
    });
    // A sphere target of radius 0.5: the blast's sphere meets it 0.4 units before its surface.
    TestReceiver& target = Target(engine::Vec3(0.0f, 1.0f, c.surface + 0.5f + 0.4f));
    // Firing directly, without the trigger or a frame, hands back the descriptor so that it can be
    // compared with what the receiver was dealt.
    const DamageDescriptor hit = gun.FireRaycast(engine::Vec3(0, 1, 0), engine::Vec3(0, 0, 1), 0.0f, gun.mask, 0.0f);
    EXPECT_EQ(hit.Initialised(), c.hit);
    if (c.hit) {
      ASSERT_EQ(target.hits.size(), 1u);
      // Damage drops by 10 per unit here, so an error of 0.001 in the distance already shifts it
      // by 0.01; the tolerance leaves room for that.
      EXPECT_NEAR(target.hits[0].amount, c.damage, 0.05f);
      // For surface 5 the target's centre is at z = 5.9; taking off its radius 0.5 and the blast's
      // 0.4 leaves 5 units of travel.
      EXPECT_NEAR(hit.distance, c.surface, 1e-3f);
      EXPECT_FLOAT_EQ(hit.damage.amount, 100.0f) << "the descriptor keeps the weapon's record";
    } else {
      EXPECT_TRUE(target.hits.empty());
    }
    // Each case needs an empty range: the targets get farther away from row to row, so one left
    // standing would take the next blast.
    world.DestroyNow(target.gameObject());
    world.DestroyNow(gun.gameObject());
  }
}

TEST_F(WeaponTest, AShotgunBlastDamagesOneEnemyAndPushesItBackAndUp) {
  Shotgun& gun = Gun<Shotgun>([](Shotgun& g) {
    g.damage = Damage(80.0f, DamageSource::Player, DamageType::HeavyBullet);
    // The force is given relative to the shot: x is the push along it and y the push upwards. The
    // gun fires along +z, so the 1000 turns up in the receiver's z.
    g.damage.pushForce = engine::Vec3(1000.0f, 400.0f, 0.0f);
    g.rangeDistance = engine::Vec2(5.0f, 15.0f);
    // The sweep is wide enough to touch both targets, which stand 0.3 to either side of its line,
    // so only the one-receiver rule spares the farther one.
    g.thickness = 0.8f;
  });
  TestReceiver& first = Target(engine::Vec3(0.3f, 1.0f, 3.0f));
  TestReceiver& second = Target(engine::Vec3(-0.3f, 1.0f, 4.0f));
  int raised = 0;
  engine::Connection listening = gun.OnHit.Connect([&](const DamageDescriptor&, const engine::Vec3&) { ++raised; });
  gun.shooting = true;
  Frames(1);
  ASSERT_EQ(first.hits.size(), 1u);
  EXPECT_TRUE(second.hits.empty()) << "never two enemies with one blast";
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(first.hits[0].damageType, DamageType::HeavyBullet);
  EXPECT_NEAR(first.hits[0].pushForce.z, 1000.0f, 1e-3f) << "back along the shot";
  EXPECT_NEAR(first.hits[0].pushForce.y, 400.0f, 1e-3f) << "and up";
}

TEST_F(WeaponTest, AShotgunBlastIntoAWallOrAColliderWithoutHealthDoesNothing) {
  Shotgun& gun = Gun<Shotgun>([](Shotgun& g) { g.rangeDistance = engine::Vec2(5.0f, 15.0f); });
  Wall(4.0f);
  // This target would be within full or partial damage range at 6 units, so the wall in front is
  // what keeps it unhurt.
  TestReceiver& behind = Target(engine::Vec3(0.0f, 1.0f, 6.0f));
  int raised = 0;
  engine::Connection listening = gun.OnHit.Connect([&](const DamageDescriptor&, const engine::Vec3&) { ++raised; });
  DamageDescriptor hit = gun.FireRaycast(engine::Vec3(0, 1, 0), engine::Vec3(0, 0, 1), 0.0f, gun.mask, 0.0f);
  EXPECT_FALSE(hit.Initialised());
  EXPECT_EQ(hit.point, engine::Vec3(0.0f));
  EXPECT_TRUE(behind.hits.empty());
  EXPECT_EQ(raised, 0) << "the shotgun reports receivers only, so it never leaves impacts";
}

}  // namespace
}  // namespace weapon_testing
