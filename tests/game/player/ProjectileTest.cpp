// Projectile weapons and their projectiles: burst timing, the spread, the flight, the impact test
// against what is struck, the end of life, and the reuse of pooled projectiles.
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "WeaponFixture.h"
#include "engine/pool/ObjectPool.h"
#include "game/player/Bullet.h"
#include "game/player/ProjectileWeapon.h"

namespace weapon_testing {
namespace {

using engine::Vec3;

// Sets up launchers in a test world, lets simulated time pass and reads the outcome from the
// active bullets, the pool's counts and the targets' hits. A detached bullet template feeds the
// flow: NewTemplate builds it, Launcher hands it to a weapon, the weapon fires copies of it, and
// InFlight finds them while they fly. A template must therefore be replaced and adjusted before
// Launcher is called. The table-driven tests reuse one world, so a round removes its gun and
// returns or destroys what it left before the next begins.
class ProjectileTest : public WeaponTest {
 protected:
  ProjectileTest() {
    NewTemplate("Enemy");
    remains = world.CreateDetachedObject("remains");
  }
  // A fresh projectile template damaging `tag`. Pooled copies keep what their last use left, so a
  // case that changes the template's settings takes a new one.
  void NewTemplate(const std::string& tag) {
    // Assigning here destroys the previous template, so a weapon made earlier would be left with a
    // stale pointer. The pool's counts are asked for per template, which is why they start from
    // zero after a replacement.
    projectile = world.CreateDetachedObject("projectile");
    Bullet& bullet = projectile->AddComponent<Bullet>();
    bullet.damagingTag = tag;
    bullet.timeout = 2.0f;
    bullet.rayRange = 0.5f;
    bullet.mask = engine::LayerMask{(1u << kDefaultLayer) | (1u << kEnemyLayer) | (1u << kPlayerLayer)};
  }
  Bullet& Template() { return *projectile->GetComponent<Bullet>(); }

  // A projectile weapon at (0, 1, 0) looking along +z, configured before its creation.
  template <typename Configure>
  ProjectileWeapon& Launcher(Configure configure) {
    engine::GameObject& object = world.CreateObject("launcher");
    object.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    // The object stays inactive while the component is added and set up, so the weapon first
    // becomes active with its final settings. configure runs last and can override the defaults,
    // as the test without a template does with projectileTemplate.
    object.SetActive(false);
    ProjectileWeapon& gun = object.AddComponent<ProjectileWeapon>();
    gun.projectileTemplate = &Template();
    gun.damage = Damage(25.0f, DamageSource::Enemy, DamageType::HeavyBullet);
    // A push that is not zero, so that the check for a projectile without push can tell a cleared
    // value from one that was never set.
    gun.damage.pushForce = Vec3(0.0f, 0.0f, 40.0f);
    gun.fireRate = 0.1f;
    gun.takeOutTime = 0.0f;
    gun.projectileForce = 10.0f;
    configure(gun);
    object.SetActive(true);
    return gun;
  }
  // The projectiles in flight (active copies of the template).
  std::vector<Bullet*> InFlight() {
    std::vector<Bullet*> all;
    world.FindAll(all);
    return all;
  }
  // Counts by name among the scene's roots, because remains spawned without the pool do not show
  // in its counts. Copies that are inactive or about to be destroyed are left out.
  int Remains() {
    int count = 0;
    for (const auto& root : world.activeScene()->roots())
      count += root->name() == "remains" && root->activeInHierarchy() && !root->destroyPending() ? 1 : 0;
    return count;
  }
  engine::ObjectPool& Pool() { return engine::ObjectPool::Get(world); }

  std::unique_ptr<engine::GameObject> projectile;
  std::unique_ptr<engine::GameObject> remains;
};

TEST_F(ProjectileTest, BurstsFireFireRateApartAndPauseForBurstFireRateMore) {
  struct Case {
    int burstSize;
    float fireRate;
    float burstFireRate;
  };
  const double frame = 1.0 / 60.0;
  // The expected gaps are 0.1, 0.1, 1.1 seconds for the burst of three, 0.7 throughout for the
  // burst of one, and 0.25 throughout for the burst of four, whose extra pause is zero.
  for (const Case& c : {Case{3, 0.1f, 1.0f}, Case{1, 0.2f, 0.5f}, Case{4, 0.25f, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << "burst " << c.burstSize << " of " << c.fireRate << " + " << c.burstFireRate);
    ProjectileWeapon& gun = Launcher([&](ProjectileWeapon& g) {
      g.burstSize = c.burstSize;
      g.fireRate = c.fireRate;
      g.burstFireRate = c.burstFireRate;
    });
    std::vector<double> shots;
    engine::Connection listening = gun.OnShoot.Connect([&] { shots.push_back(Now()); });
    gun.shooting = true;
    Seconds(4.0);
    gun.shooting = false;
    // Two shots beyond a full burst guarantee that the gaps include a pause and the gap following
    // it. With bursts of three, five shots give gaps 1 to 4, and gap 3 is the pause.
    ASSERT_GE(shots.size(), static_cast<std::size_t>(c.burstSize) + 2u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
      // Shot i is counted from zero, so a multiple of the burst size opens a new burst and the gap
      // before it holds the pause. A burst size of one makes this true for all gaps.
      const bool burstEnds = i % static_cast<std::size_t>(c.burstSize) == 0;
      const double expected = c.fireRate + (burstEnds ? c.burstFireRate : 0.0f);
      // The fire control waits for the first frame strictly after the interval.
      EXPECT_GT(shots[i] - shots[i - 1], expected - 1e-6) << "shot " << i;
      EXPECT_LE(shots[i] - shots[i - 1], expected + frame + 1e-6) << "shot " << i;
    }
    // The counter starts again when a burst is full, so it holds the shots of the unfinished
    // burst: seven shots in bursts of three leave 1.
    EXPECT_EQ(gun.currentBurstCount, static_cast<int>(shots.size()) % c.burstSize);
    world.DestroyNow(gun.gameObject());
  }
}

TEST_F(ProjectileTest, AShotIsArmedWithTheWeaponsDamageWithoutPushAndKeepsTheOriginsRotation) {
  for (float cone : {0.0f, 0.3f}) {
    SCOPED_TRACE(::testing::Message() << "coneSize " << cone);
    ProjectileWeapon& gun = Launcher([&](ProjectileWeapon& g) {
      g.coneSize = cone;
      g.transform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // facing +x
    });
    gun.shooting = true;
    Frames(1);
    gun.shooting = false;
    const std::vector<Bullet*> flying = InFlight();
    ASSERT_EQ(flying.size(), 1u);
    const Bullet& shot = *flying.front();
    EXPECT_EQ(shot.damage.amount, 25.0f);
    EXPECT_EQ(shot.damage.source, DamageSource::Enemy);
    EXPECT_EQ(shot.damage.damageType, DamageType::HeavyBullet);
    EXPECT_EQ(shot.damage.pushForce, Vec3(0.0f)) << "projectiles never push";
    EXPECT_NEAR(glm::length(shot.vel), 10.0f, 1e-4f);
    const Vec3 direction = shot.vel / 10.0f;
    // forward + right * r + up * u with |r|, |u| <= cone, normalised.
    EXPECT_GT(direction.x, 0.0f);
    // Dividing by the forward part undoes the normalising and gives back the raw sideways offset.
    // A cone of 0.3 thus allows a ratio of up to 0.3 on either side, and a cone of zero allows
    // none beyond rounding.
    EXPECT_LE(std::abs(direction.z / direction.x), cone + 1e-5f) << "sideways within the cone";
    EXPECT_LE(std::abs(direction.y / direction.x), cone + 1e-5f) << "upwards within the cone";
    if (cone == 0.0f) {
      EXPECT_NEAR(direction.x, 1.0f, 1e-5f);
    }
    EXPECT_LT(glm::distance(shot.transform().forward(), Vec3(1.0f, 0.0f, 0.0f)), 1e-4f)
        << "the projectile keeps the origin's rotation, whatever the spread";
    EXPECT_EQ(shot.transform().position(), gun.transform().position());
    // The shot is still flying at this point. Returning it keeps it out of InFlight in the next
    // round, which expects to find exactly one projectile.
    Pool().GiveBack(&flying.front()->gameObject());
    world.DestroyNow(gun.gameObject());
  }
}

TEST_F(ProjectileTest, TheProjectileFliesStraightAtItsVelocityEveryPhysicsStep) {
  ProjectileWeapon& gun = Launcher([](ProjectileWeapon&) {});
  gun.shooting = true;
  Frames(1);
  gun.shooting = false;
  Bullet* shot = InFlight().front();
  const double fired = Now();
  Seconds(1.0);
  // Whole physics steps of 0.02 s have run since the shot; the flight is vel x their time.
  const float travelled = shot->transform().position().z;
  // The position changes in whole physics steps while the clock is read between frames, so the two
  // may differ by one step of flight: 10 units a second for 0.02 s is 0.2 units.
  EXPECT_NEAR(travelled, 10.0f * (Now() - fired), 10.0f * 0.02f + 1e-3f);
  EXPECT_NEAR(shot->transform().position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(shot->transform().position().y, 1.0f, 1e-5f);
}

TEST_F(ProjectileTest, TheFirstColliderAheadEndsTheShotAndOnlyItsTargetTagTakesDamage) {
  struct Case {
    const char* what;
    const char* tag;
    int layer;
    bool receiver;
    bool damaged;
    bool leavesRemains;
  };
  // Damage needs both a matching tag and a receiver on the struck object. Remains follow a
  // different rule: the rows with a player leave none, whether or not the player was the target.
  const Case table[] = {
      {"an enemy", "Enemy", kEnemyLayer, true, true, true},
      {"the player, as the target", "Player", kPlayerLayer, true, true, false},
      {"the player, not the target", "Player", kPlayerLayer, true, false, false},
      {"an untagged wall", "Untagged", kDefaultLayer, true, false, true},
      {"an enemy without health", "Enemy", kEnemyLayer, false, false, true},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    // The case's name picks the tag to damage. The new template comes before the launcher, and it
    // lets the idle count below be exactly 1 in each round.
    NewTemplate(std::string(c.what) == "the player, as the target" ? "Player" : "Enemy");
    Template().deathTemplate = remains.get();
    ProjectileWeapon& gun = Launcher([](ProjectileWeapon&) {});
    TestReceiver* target = nullptr;
    engine::GameObject* struck = nullptr;
    if (c.receiver) {
      target = &Target(Vec3(0.0f, 1.0f, 5.0f), c.tag, c.layer);
      struck = &target->gameObject();
    } else {
      struck = &Dummy(Vec3(0.0f, 1.0f, 5.0f), c.tag);
    }
    gun.shooting = true;
    Frames(1);
    gun.shooting = false;
    // One second is enough to reach the target 5 units away at 10 units a second, yet shorter than
    // the 2 second timeout, so an ended projectile must have struck something.
    Seconds(1.0);
    EXPECT_TRUE(InFlight().empty()) << "the projectile ended at the first collider";
    EXPECT_EQ(Pool().IdleCount(*projectile), 1) << "and went back to the pool";
    if (target) {
      ASSERT_EQ(target->hits.size(), c.damaged ? 1u : 0u);
      if (c.damaged) {
        EXPECT_EQ(target->hits[0].amount, 25.0f);
      }
    }
    EXPECT_EQ(Pool().InUseCount(*remains), c.leavesRemains ? 1 : 0);
    if (c.leavesRemains) {
      // At the contact point on the sphere's near side, with the projectile's rotation.
      std::vector<engine::GameObject*> left;
      for (const auto& root : world.activeScene()->roots())
        if (root->name() == "remains" && root->activeInHierarchy()) left.push_back(root.get());
      ASSERT_EQ(left.size(), 1u);
      // The target's centre is at 5 and its near side half a unit closer, hence 4.5.
      EXPECT_NEAR(left[0]->transform().position().z, 4.5f, 1e-3f);
      EXPECT_LT(glm::distance(left[0]->transform().forward(), Vec3(0.0f, 0.0f, 1.0f)), 1e-4f);
      // The remains template is shared by all the cases, so a copy still in use would spoil the
      // next round's count.
      Pool().GiveBack(left[0]);
    }
    world.DestroyNow(*struck);
    world.DestroyNow(gun.gameObject());
  }
}

TEST_F(ProjectileTest, AProjectileThatMeetsNothingEndsAfterItsTimeoutLeavingAPlainCopyOfItsRemains) {
  Template().deathTemplate = remains.get();
  ProjectileWeapon& gun = Launcher([](ProjectileWeapon&) {});
  gun.shooting = true;
  Frames(1);
  gun.shooting = false;
  const double fired = Now();
  while (!InFlight().empty() && Now() < fired + 5.0) Frames(1);
  // The loop sees the end only at frame boundaries, hence the tolerance of one and a half frames.
  // Its 5 second limit makes a projectile that never ends fail here instead of hanging the test.
  EXPECT_NEAR(Now() - fired, 2.0, 1.5 / 60.0) << "its life is the timeout";
  EXPECT_EQ(Remains(), 1) << "the remains are left where it ended";
  EXPECT_EQ(Pool().InUseCount(*remains), 0) << "as a plain spawn, not from the pool";
  EXPECT_EQ(Pool().IdleCount(*projectile), 1);
}

TEST_F(ProjectileTest, PooledProjectilesAreReusedAndEachInitRestartsTheLife) {
  ProjectileWeapon& gun = Launcher([](ProjectileWeapon& g) { g.fireRate = 0.5f; });
  // The wall is near enough for a shot to end before the next one is fired half a second later, so
  // its copy is idle again in time to be reused.
  Wall(3.0f);
  gun.shooting = true;
  Seconds(3.0);
  gun.shooting = false;
  Seconds(0.5);
  // Six shots, each into the wall within a quarter second: one copy served them all.
  EXPECT_EQ(Pool().IdleCount(*projectile), 1);
  EXPECT_EQ(Pool().InUseCount(*projectile), 0);

  // A second Init on a flying projectile cancels the first life.
  world.DestroyNow(gun.gameObject());
  Bullet* shot = Pool().Spawn(Template(), engine::Pose{Vec3(0.0f, 1.0f, 0.0f), engine::Quat(1, 0, 0, 0)});
  ASSERT_NE(shot, nullptr);
  // Flies along -z, away from the wall still standing at +z, so that only the timeout can end this
  // life.
  shot->Init(Damage(5.0f, DamageSource::Player, DamageType::LightBullet), Vec3(0.0f, 0.0f, -1.0f));
  Seconds(1.5);
  // The first life would end at 2 s. Restarted at 1.5 s, the projectile must last until 3.5 s, so
  // it is still in use at 2.5 s and gone at 3.6 s.
  shot->Init(Damage(5.0f, DamageSource::Player, DamageType::LightBullet), Vec3(0.0f, 0.0f, -1.0f));
  Seconds(1.0);
  EXPECT_EQ(Pool().InUseCount(*projectile), 1) << "2.5 s after the first Init it still flies";
  Seconds(1.1);
  EXPECT_EQ(Pool().InUseCount(*projectile), 0) << "2 s after the second it ended";
}

TEST_F(ProjectileTest, WithoutAProjectileTemplateTheWeaponFiresNothingAndSaysSoOnce) {
  engine::LogCapture log;
  ProjectileWeapon& gun = Launcher([](ProjectileWeapon& g) { g.projectileTemplate = nullptr; });
  int shots = 0;
  engine::Connection listening = gun.OnShoot.Connect([&] { ++shots; });
  gun.shooting = true;
  Seconds(1.0);
  // OnShoot is still raised with nothing to fire. More than one attempt is needed for the single
  // log message below to prove that the warning is not repeated.
  EXPECT_GT(shots, 1);
  EXPECT_TRUE(InFlight().empty());
  EXPECT_EQ(log.Count("no projectileTemplate"), 1);
}

}  // namespace
}  // namespace weapon_testing
