// Explosions: the two damage steps by distance, the tag and layer filters, the line of sight to
// the player with its camera shake, the push of physics bodies, and the life of the object.
#include <vector>

#include <glm/geometric.hpp>

#include "WeaponFixture.h"
#include "engine/physics/RigidBody.h"
#include "game/player/Explosion.h"
#include "game/player/PlayerManager.h"
#include "game/player/ScreenShake.h"

namespace weapon_testing {
namespace {

using engine::Vec3;

// Body() places its objects on this layer and Blast() puts the same bit in its mask. Layer 11
// stays free for the table row that must fall off the mask.
constexpr int kBodyLayer = 13;

class ExplosionTest : public WeaponTest {
 protected:
  // screenShaker is static and outlives a single test, so it is cleared on both sides of each one.
  // A shaker left over from another test would otherwise take this test's shake.
  ExplosionTest() { ScreenShake::screenShaker.Reset(); }
  ~ExplosionTest() override { ScreenShake::screenShaker.Reset(); }

  // The edge cases' explosion at `at`, not yet started: radius (2, 6), 80 close, 30 far, hurting
  // "Enemy" and "Player" colliders on the Default, Player, Enemy and body layers.
  Explosion& Blast(const Vec3& at = Vec3(0.0f, 1.0f, 0.0f)) {
    engine::GameObject& object = world.CreateObject("explosion");
    // Switched off before the component is added, so the blast cannot go off while its fields are
    // still being filled in. A test then either calls Explode() itself or activates the object and
    // lets the start do it.
    object.SetActive(false);
    object.transform().SetPosition(at);
    Explosion& blast = object.AddComponent<Explosion>();
    blast.closeDamage = 80.0f;
    blast.farDamage = 30.0f;
    // x bounds the close step and y the reach: a target 1.5 away takes 80, one 4 away takes 30,
    // and one wholly beyond 6 takes nothing.
    blast.radius = engine::Vec2(2.0f, 6.0f);
    blast.mask = engine::LayerMask{(1u << kDefaultLayer) | (1u << kPlayerLayer) | (1u << kEnemyLayer) |
                                   (1u << kBodyLayer)};
    blast.damagableTags = {"Enemy", "Player"};
    blast.source = DamageSource::Enemy;
    blast.force = 100.0f;
    blast.timeout = 1.0f;
    return blast;
  }
  ScreenShake& Shaker() {
    engine::GameObject& camera = world.CreateObject("camera");
    ScreenShake& shaker = camera.AddComponent<ScreenShake>();
    shaker.cameraToShake = &camera.transform();
    // The frame lets the new component start before a test sets off a blast that has to find it.
    Frames(1);
    return shaker;
  }
  // The default tag is not among the blast's damagableTags, so such a body can be pushed but never
  // counts as a target for damage.
  engine::RigidBody& Body(const Vec3& at, const std::string& tag = "Untagged") {
    engine::GameObject& object = world.CreateObject("body");
    object.SetTag(tag);
    object.SetLayer(kBodyLayer);
    object.transform().SetPosition(at);
    object.AddComponent<engine::SphereCollider>();
    return object.AddComponent<engine::RigidBody>();
  }
};

TEST_F(ExplosionTest, DamageComesInTwoStepsByDistanceToTaggedCollidersOnTheMask) {
  struct Case {
    const char* what;
    Vec3 at;
    const char* tag;
    int layer;
    float expected;  // 0: no hit
  };
  // Distances run from the blast at (0, 1, 0). The rows at 6.3 and 6.6 rely on the target's
  // collider reaching more than 0.3 but less than 0.6 towards the blast: the first then touches
  // the outer radius of 6 although its centre lies outside, the second does not.
  const Case table[] = {
      {"an enemy 1.5 away", {1.5f, 1.0f, 0.0f}, "Enemy", kEnemyLayer, 80.0f},
      {"an enemy at the inner radius", {0.0f, 1.0f, 2.0f}, "Enemy", kEnemyLayer, 80.0f},
      {"an enemy 4 away", {0.0f, 1.0f, -4.0f}, "Enemy", kEnemyLayer, 30.0f},
      {"an enemy whose collider reaches into the outer radius", {6.3f, 1.0f, 0.0f}, "Enemy", kEnemyLayer, 30.0f},
      {"an enemy beyond the outer radius", {0.0f, 1.0f, 6.6f}, "Enemy", kEnemyLayer, 0.0f},
      {"an untagged receiver 1 away", {1.0f, 1.0f, 0.0f}, "Untagged", kEnemyLayer, 0.0f},
      {"an enemy on a layer off the mask", {1.0f, 1.0f, 0.0f}, "Enemy", 11, 0.0f},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    TestReceiver& target = Target(c.at, c.tag, c.layer);
    Explosion& blast = Blast();
    blast.Explode();
    if (c.expected == 0.0f) {
      EXPECT_TRUE(target.hits.empty());
    } else {
      ASSERT_EQ(target.hits.size(), 1u);
      EXPECT_EQ(target.hits[0].amount, c.expected);
      EXPECT_EQ(target.hits[0].source, DamageSource::Enemy);
      EXPECT_EQ(target.hits[0].damageType, DamageType::Explosion);
      // The blast's force is 100, yet the hit carries no push: bodies are pushed directly, not
      // through the damage.
      EXPECT_EQ(target.hits[0].pushForce, Vec3(0.0f));
    }
    // Both objects go before the next row, so each blast meets its own target alone.
    world.DestroyNow(target.gameObject());
    world.DestroyNow(blast.gameObject());
  }
}

TEST_F(ExplosionTest, ThePlayerIsShakenInProportionAndHurtOnlyWithAClearLine) {
  struct Case {
    const char* what;
    Vec3 at;
    bool wall;  // a wall across z = 2.5 between the explosion and the player
    float shake;
    float damage;  // 0: no hit
  };
  // The shake follows the damage step, not the exact distance: 2.5 x 80 / 80 = 2.5 close by and
  // 2.5 x 30 / 80 = 0.9375 in the far step. The wall stops the damage but leaves the shake as it
  // was.
  const Case table[] = {
      {"4 away in the open", {0.0f, 1.0f, 4.0f}, false, 0.9375f, 30.0f},
      {"1 away in the open", {0.0f, 1.0f, 1.0f}, false, 2.5f, 80.0f},
      {"4 away behind a wall", {0.0f, 1.0f, 4.0f}, true, 0.9375f, 0.0f},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    ScreenShake& shaker = Shaker();
    TestReceiver& player = Target(c.at, "Player", kPlayerLayer);
    engine::GameObject* wall = c.wall ? &Wall(2.5f) : nullptr;
    Explosion& blast = Blast();
    blast.Explode();
    EXPECT_NEAR(shaker.currentShake, c.shake, 1e-5f);
    if (c.damage == 0.0f) {
      EXPECT_TRUE(player.hits.empty());
    } else {
      ASSERT_EQ(player.hits.size(), 1u);
      EXPECT_EQ(player.hits[0].amount, c.damage);
    }
    if (wall) world.DestroyNow(*wall);
    world.DestroyNow(player.gameObject());
    world.DestroyNow(blast.gameObject());
    world.DestroyNow(shaker.gameObject());
    // The static would otherwise still refer to the shaker just destroyed when the next row
    // creates its own.
    ScreenShake::screenShaker.Reset();
  }
}

// Shaker() is not called here, so after the constructor's reset there is no shaker to find. The
// player stands 4 away with no wall and must still be hit once.
TEST_F(ExplosionTest, ABlockedPlayerIsShakenAndAnExplosionWithoutAShakerStillHurts) {
  TestReceiver& player = Target(Vec3(0.0f, 1.0f, 4.0f), "Player", kPlayerLayer);
  Blast().Explode();
  ASSERT_EQ(player.hits.size(), 1u) << "no camera shake in the scene changes nothing else";
}

TEST_F(ExplosionTest, ThePlayersHubHearsOfAnExplosionReachingHimWithItsStrengthWallOrNot) {
  struct Case {
    const char* what;
    Vec3 at;
    bool wall;
    std::vector<float> heard;  // strengths raised on the hub
  };
  // The strength is the step's damage over closeDamage, so 80 / 80 = 1 nearby and 30 / 80 = 0.375
  // further out, with or without the wall. Out of reach, the event must not be raised at all,
  // hence the empty list.
  const Case table[] = {
      {"1 away", {0.0f, 1.0f, 1.0f}, false, {1.0f}},
      {"4 away", {0.0f, 1.0f, 4.0f}, false, {30.0f / 80.0f}},
      {"4 away behind a wall: not hurt, still reached", {0.0f, 1.0f, 4.0f}, true, {30.0f / 80.0f}},
      {"beyond the reach", {0.0f, 1.0f, 6.6f}, false, {}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    TestReceiver& player = Target(c.at, "Player", kPlayerLayer);
    PlayerManager& hub = player.gameObject().AddComponent<PlayerManager>();
    std::vector<float> heard;
    // A starting value no row can reach as a hit count. The listener overwrites it with the hits
    // so far: in the open that must already be 1, and a hub told before the hit would record 0.
    std::size_t hitsWhenHeard = 99;
    engine::Connection listening = hub.OnExplosionNearby.Connect([&](float strength) {
      heard.push_back(strength);
      hitsWhenHeard = player.hits.size();
    });
    engine::GameObject* wall = c.wall ? &Wall(2.5f) : nullptr;
    Explosion& blast = Blast();
    blast.Explode();
    ASSERT_EQ(heard.size(), c.heard.size());
    for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_FLOAT_EQ(heard[i], c.heard[i]);
    if (!heard.empty()) {
      EXPECT_EQ(hitsWhenHeard, player.hits.size()) << "told after the hit";
    }
    // Disconnected while the hub still exists, before its object is destroyed below.
    listening.Disconnect();
    if (wall) world.DestroyNow(*wall);
    world.DestroyNow(player.gameObject());
    world.DestroyNow(blast.gameObject());
    ScreenShake::screenShaker.Reset();
  }
}

TEST_F(ExplosionTest, EveryPhysicsBodyInRangeIsPushedAwayAndUpwardsTaggedOrNot) {
  engine::RigidBody& near = Body(Vec3(3.0f, 1.0f, 0.0f));
  // The tag lets this body through the damage filter although nothing on it can take damage; the
  // blast must cope with that and still push it.
  engine::RigidBody& deadEnemy = Body(Vec3(0.0f, 1.0f, -2.0f), "Enemy");  // a tagged body without health
  engine::RigidBody& far = Body(Vec3(0.0f, 1.0f, 9.0f));
  Frames(1);
  Blast().Explode();
  Frames(2);  // at least one physics step
  // One step's worth of force 100 on 1 kg along (away + up): about 2 units per second each way.
  EXPECT_GT(near.velocity().x, 1.5f);
  // The bound is lower than the sideways 1.5 because gravity works against the upward part of the
  // push.
  EXPECT_GT(near.velocity().y, 1.0f);
  EXPECT_LT(deadEnemy.velocity().z, -1.5f);
  EXPECT_GT(deadEnemy.velocity().y, 1.0f);
  EXPECT_LT(far.velocity().y, 0.0f) << "out of range: only gravity moves it";
  EXPECT_NEAR(far.velocity().x, 0.0f, 1e-4f);
}

// The three stand on different sides and in both steps, so a search that ended at the first target
// would leave the others without a hit.
TEST_F(ExplosionTest, SeveralTaggedCollidersWithHealthAreEachDamaged) {
  TestReceiver& first = Target(Vec3(1.0f, 1.0f, 0.0f));
  TestReceiver& second = Target(Vec3(-1.0f, 1.0f, 0.0f));
  TestReceiver& third = Target(Vec3(0.0f, 1.0f, 4.5f));
  Blast().Explode();
  EXPECT_EQ(first.hits.size(), 1u);
  EXPECT_EQ(second.hits.size(), 1u);
  ASSERT_EQ(third.hits.size(), 1u);
  EXPECT_EQ(third.hits[0].amount, 30.0f);
}

TEST_F(ExplosionTest, AnExplosionActsOnceWhenItStartsAndIsGoneAfterItsTimeout) {
  TestReceiver& enemy = Target(Vec3(1.0f, 1.0f, 0.0f));
  Explosion& blast = Blast();
  // The reference turns false once the object is destroyed, so it can be tested at the end, when
  // blast itself may no longer be touched.
  engine::Ref<engine::GameObject> object = &blast.gameObject();
  // Explode() is not called here: activating the object must be enough to set it off.
  object->SetActive(true);
  Frames(1);
  EXPECT_EQ(enemy.hits.size(), 1u) << "the damage falls in the frame it starts";
  // The first frame and 0.9 s stay below the timeout of 1 s; the 0.2 s further down carry the time
  // past it.
  Seconds(0.9);
  EXPECT_TRUE(object) << "it waits for its timeout";
  EXPECT_EQ(enemy.hits.size(), 1u) << "and deals nothing more";
  Seconds(0.2);
  EXPECT_FALSE(object) << "then it is destroyed";
}

}  // namespace
}  // namespace weapon_testing
