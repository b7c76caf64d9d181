// Enemy health: the shield in front of the health, its recharge on game time, the kill's cash
// through the cash manager, and the dead body the killing blow pushes.
#include "HealthFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/player/DeadBody.h"

namespace player_testing {
namespace {

using Lines = std::vector<std::string>;

Damage Hit(float amount) { return Damage(amount, DamageSource::Player, DamageType::LightBullet); }

class EnemyHealthTest : public HealthFixture {
 protected:
  // A dead-body template: a 10 kg box body without gravity, pushed at up to 0.5 m off-centre.
  std::unique_ptr<engine::GameObject> BodyTemplate() {
    std::unique_ptr<engine::GameObject> body = world.CreateDetachedObject("dead body");
    body->AddComponent<engine::BoxCollider>().size = engine::Vec3(0.6f, 1.5f, 0.4f);
    engine::RigidBody& rigid = body->AddComponent<engine::RigidBody>();
    rigid.mass = 10.0f;
    rigid.useGravity = false;
    rigid.angularDrag = 0.0f;
    DeadBody& dead = body->AddComponent<DeadBody>();
    dead.mainBody = &rigid;
    dead.randomForceRange = engine::Vec2(0.2f, 0.5f);
    return body;
  }
  void StepPhysics() { Frames(2); }  // at 60 frames a second, two frames hold at least one 0.02 s step
};

TEST_F(EnemyHealthTest, TheShieldTakesHitsFirstAndABreakingHitCarriesOnlyItsRemainder) {
  struct Case {
    const char* name;
    float shield;
    std::vector<float> hits;
    float shieldAfter, healthAfter;
    Lines events;
  };
  const Case cases[] = {
      {"smaller than the shield", 60, {25}, 35, 100, {"HitShield"}},
      {"larger than what is left", 35, {50}, 0, 85, {"Damage 15", "BreakShield"}},
      {"equal to the shield", 60, {60}, 0, 100, {"Damage 0", "BreakShield"}},
      {"one hit after another", 60, {25, 25, 25}, 0, 85, {"HitShield", "HitShield", "Damage 15", "BreakShield"}},
      {"a broken shield lets hits through whole", 60, {60, 30}, 0, 70, {"Damage 0", "BreakShield", "Damage 30"}},
      {"no shield", 0, {30}, 0, 70, {"Damage 30"}},
      {"a breaking remainder that kills: the break comes after the death",
       20,
       {140},
       0,
       -20,
       {"Die 120", "BreakShield"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyHealth& enemy = Enemy(100, c.shield);
    EventLog log;
    log.Listen(enemy);
    float returned = 0.0f;
    for (float amount : c.hits) returned = enemy.TakeDamage(Hit(amount));
    EXPECT_FLOAT_EQ(enemy.curShield, c.shieldAfter);
    EXPECT_FLOAT_EQ(enemy.currentHealth, c.healthAfter);
    EXPECT_FLOAT_EQ(returned, c.healthAfter);
    EXPECT_EQ(log.lines, c.events);
  }
}

TEST_F(EnemyHealthTest, TheRemainderKeepsTheHitsSourceTypeAndPush) {
  EnemyHealth& enemy = Enemy(100, 10);
  Damage seen;
  engine::Connection c = enemy.OnDamage.Connect([&](const Damage& d) { seen = d; });
  Damage hit(30, DamageSource::Enemy, DamageType::Explosion);
  hit.pushForce = engine::Vec3(1, 2, 3);
  enemy.TakeDamage(hit);
  Damage expected = hit;
  expected.amount = 20;
  EXPECT_EQ(seen, expected);
}

TEST_F(EnemyHealthTest, ABrokenShieldRechargesThreeSecondsAfterTheBreakAndIsFullSixSecondsLater) {
  EnemyHealth& enemy = Enemy(1000, 60);  // the defaults: 10 per second after 3 s
  Frames(1);
  const double brokeAt = Now();
  enemy.TakeDamage(Hit(80));
  EXPECT_DOUBLE_EQ(enemy.shieldRechargeTime, brokeAt + 3.0);
  // Health hits while the shield is down do not hold the recharge back.
  for (int second = 1; second <= 2; ++second) {
    Frames(60);
    enemy.TakeDamage(Hit(5));
  }
  struct Probe {
    double at;  // seconds after the break
    float shield, tolerance;
  };
  for (const Probe& p : {Probe{2.95, 0.0f, 0.0f}, Probe{4.0, 10.0f, 0.34f}, Probe{6.0, 30.0f, 0.34f},
                         Probe{8.5, 55.0f, 0.34f}, Probe{9.1, 60.0f, 0.0f}, Probe{12.0, 60.0f, 0.0f}}) {
    SCOPED_TRACE(p.at);
    while (Now() < brokeAt + p.at - 1e-9) Frames(1);
    EXPECT_NEAR(enemy.curShield, p.shield, p.tolerance);
  }
  EXPECT_FLOAT_EQ(enemy.currentHealth, 1000 - 20 - 10);
}

TEST_F(EnemyHealthTest, AHitOnAShieldThatIsUpRestartsTheDelayAndAShieldAboveItsMaximumKeepsIt) {
  EnemyHealth& enemy = Enemy(100, 60);
  Frames(1);
  enemy.TakeDamage(Hit(30));  // 30 left, recharge from now + 3 s
  Frames(150);                // 2.5 s
  enemy.TakeDamage(Hit(10));  // 20 left, the delay starts again
  Frames(150);
  EXPECT_FLOAT_EQ(enemy.curShield, 20.0f) << "still waiting 2.5 s after the second hit";
  Frames(60);
  EXPECT_GT(enemy.curShield, 20.0f) << "the damaged shield tops itself up";

  EnemyHealth& overcharged = Enemy(100, 60);
  overcharged.curShield = 90;
  Frames(240);
  EXPECT_FLOAT_EQ(overcharged.curShield, 90.0f);
}

TEST_F(EnemyHealthTest, KillsPayTheirWorthAtTheKillMultiplierWhoeverDealtThem) {
  engine::GameObject& session = world.CreateObject("session");
  CashManager& cash = session.AddComponent<CashManager>();
  session.AddComponent<PowerupManager>();
  Frames(1);  // the multiplier settles at its floor (shown 1)
  std::vector<int> gains;
  engine::Connection listening = CashManager::OnGainScore.Connect([&](int gain) { gains.push_back(gain); });
  const DamageSource sources[] = {DamageSource::Player, DamageSource::Enemy, DamageSource::Player,
                                  DamageSource::Player};
  const int worths[] = {50, 50, 100, 75};
  for (int i = 0; i < 4; ++i) {
    EnemyHealth& enemy = Enemy(100, 20);
    enemy.cashWorth = worths[i];
    enemy.TakeDamage(Damage(30, sources[i], DamageType::HeavyBullet));   // breaks the shield only
    enemy.TakeDamage(Damage(200, sources[i], DamageType::HeavyBullet));  // kills
    enemy.TakeDamage(Damage(50, sources[i], DamageType::HeavyBullet));   // a pellet after death pays nothing
  }
  EXPECT_EQ(gains, (std::vector<int>{50, 100, 300, 225})) << "x1, x2, then x3 while the multiplier is up";
  EXPECT_EQ(cash.cash, 675);
}

TEST_F(EnemyHealthTest, AKillWithoutACashManagerStillDies) {
  EnemyHealth& enemy = Enemy(50, 0);
  engine::Ref<EnemyHealth> ref(&enemy);
  enemy.TakeDamage(Hit(50));
  EXPECT_EQ(CashManager::Cash(), 0);
  Frames(1);
  EXPECT_FALSE(ref) << "the enemy is destroyed";
}

TEST_F(EnemyHealthTest, TheKillingBlowLeavesADeadBodyPushedOffCentreAndTheEnemyGoes) {
  std::unique_ptr<engine::GameObject> bodyTemplate = BodyTemplate();
  EnemyHealth& enemy = Enemy(100, 0, {2, 0, 5});
  enemy.transform().SetRotation(engine::EulerToQuat({0, 45, 0}));
  enemy.enemyBodyTemplate = bodyTemplate->GetComponent<DeadBody>();
  engine::Ref<EnemyHealth> ref(&enemy);
  Damage blow(120, DamageSource::Player, DamageType::HeavyBullet);
  blow.pushForce = engine::Vec3(0, 0, 1000);  // 1000 N on 10 kg for one 0.02 s step: 2 m/s
  enemy.TakeDamage(blow);

  std::vector<DeadBody*> bodies;
  world.FindAll(bodies);
  ASSERT_EQ(bodies.size(), 1u);
  const engine::Transform& placed = bodies[0]->transform();
  EXPECT_NEAR(glm::distance(placed.position(), engine::Vec3(2, 0, 5)), 0.0f, 1e-5f) << "in the enemy's place";
  EXPECT_NEAR(placed.eulerAngles().y, 45.0f, 1e-3f);
  engine::RigidBody* rigid = bodies[0]->mainBody.get();
  ASSERT_NE(rigid, nullptr) << "the copy's body, not the template's";
  EXPECT_EQ(&rigid->gameObject(), &bodies[0]->gameObject());
  StepPhysics();
  const engine::Vec3 velocity = rigid->velocity();
  EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
  EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);
  EXPECT_GE(velocity.z, 2.0f - 1e-3f) << "scaled by at least 1";
  EXPECT_LE(velocity.z, 2.6f + 1e-3f) << "and at most 1.3";
  EXPECT_GT(glm::length(rigid->angularVelocity()), 1.0f) << "pushed off-centre, it spins";
  EXPECT_FALSE(ref) << "the enemy is gone";
}

TEST_F(EnemyHealthTest, AKillingBlowWithoutPushStillLeavesTheBodyAtRest) {
  std::unique_ptr<engine::GameObject> bodyTemplate = BodyTemplate();
  EnemyHealth& enemy = Enemy(100, 0);
  enemy.enemyBodyTemplate = bodyTemplate->GetComponent<DeadBody>();
  enemy.TakeDamage(Hit(100));
  std::vector<DeadBody*> bodies;
  world.FindAll(bodies);
  ASSERT_EQ(bodies.size(), 1u);
  StepPhysics();
  EXPECT_NEAR(glm::length(bodies[0]->mainBody->velocity()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(bodies[0]->mainBody->angularVelocity()), 0.0f, 1e-5f);
}

TEST_F(EnemyHealthTest, AStrongPushIsAppliedWithinTheRandomRangeOfTheCentre) {
  // A push far stronger than the body's size: the spin it gives shows how far off-centre it
  // landed, and that distance stays within the content's range.
  std::unique_ptr<engine::GameObject> bodyTemplate = BodyTemplate();
  for (int i = 0; i < 20; ++i) {
    EnemyHealth& enemy = Enemy(1, 0, {static_cast<float>(i) * 3.0f, 0, 0});
    enemy.enemyBodyTemplate = bodyTemplate->GetComponent<DeadBody>();
    Damage blow = Hit(1);
    blow.pushForce = engine::Vec3(0, 0, 100000);
    enemy.TakeDamage(blow);
  }
  std::vector<DeadBody*> bodies;
  world.FindAll(bodies);
  ASSERT_EQ(bodies.size(), 20u);
  StepPhysics();
  for (DeadBody* body : bodies) {
    // Torque = offset x F; |offset| <= 0.5 m, F <= 130000 N: |torque| <= 65000 N m. Box inertia
    // about any axis through its centre is at least m (0.4^2 + 0.6^2) / 12 = 0.433 kg m^2, so one
    // 0.02 s step gives at most 65000 / 0.433 * 0.02 rad/s.
    const float maxSpin = glm::degrees(65000.0f / (10.0f * (0.16f + 0.36f) / 12.0f) * 0.02f);
    EXPECT_LE(glm::length(body->mainBody->angularVelocity()), maxSpin);
    EXPECT_GT(glm::length(body->mainBody->angularVelocity()), 0.0f);
  }
}

}  // namespace
}  // namespace player_testing
