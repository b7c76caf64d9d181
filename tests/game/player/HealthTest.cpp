// The plain health component: hit and heal arithmetic, the events they raise, and death.
#include "HealthFixture.h"

namespace player_testing {
namespace {

using Lines = std::vector<std::string>;

class HealthTest : public HealthFixture {};

TEST_F(HealthTest, HitsTakeTheirAmountOffUnchangedAndTheOneReachingZeroKills) {
  struct Case {
    const char* name;
    std::vector<float> hits;
    float health;  // afterwards
    Lines events;
  };
  // Each case starts from the component's default health of 100. The killing hit raises Die in
  // place of Damage: 100 - 40 leaves 60 and logs "Damage 40", then 60 - 60 reaches 0 and logs "Die
  // 60" alone. Health is not held at zero, so 100 - 250 gives -150.
  const Case cases[] = {
      {"a hit that leaves it alive", {30}, 70, {"Damage 30"}},
      {"a hit of 0", {0}, 100, {"Damage 0"}},
      {"a negative amount is subtracted as it is", {-20}, 120, {"Damage -20"}},
      {"exactly the remaining health", {40, 60}, 0, {"Damage 40", "Die 60"}},
      {"more than the remaining health", {250}, -150, {"Die 250"}},
      {"a hit after the killing blow raises nothing", {100, 10}, -10, {"Die 100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Health& health = Make<Health>("crate");
    health.dontDestroyOnDie = true;
    EventLog log;
    log.Listen(health);
    float returned = 0.0f;
    // Only the value returned by the last hit is kept, to compare with the final health.
    for (float amount : c.hits)
      returned = health.TakeDamage(Damage(amount, DamageSource::Player, DamageType::LightBullet));
    EXPECT_FLOAT_EQ(returned, c.health) << "TakeDamage returns the health afterwards";
    EXPECT_FLOAT_EQ(health.currentHealth, c.health);
    EXPECT_EQ(log.lines, c.events);
  }
}

TEST_F(HealthTest, HealingNeverPassesTheMaximumAndAlwaysRaisesOnHeal) {
  struct Case {
    float start, heal, after;
  };
  // 90 + 25 would be 115 and is held at 100. Healing by 0, or at full health, still raises the
  // event.
  for (const Case& c : {Case{40, 25, 65}, Case{90, 25, 100}, Case{100, 10, 100}, Case{100, 0, 100}}) {
    SCOPED_TRACE(fmt::format("{} + {}", c.start, c.heal));
    Health& health = Make<Health>("player");
    health.currentHealth = c.start;
    EventLog log;
    log.Listen(health);
    EXPECT_FLOAT_EQ(health.AddHealth(c.heal), c.after);
    EXPECT_EQ(log.lines, Lines{"Heal"});
  }
}

TEST_F(HealthTest, DeathSpawnsItsTemplateRaisesOnDieOnceAndDestroysAtTheEndOfTheFrame) {
  // The test owns the template and the component gets a plain pointer, so the template has to
  // outlive the death. It is given no pose here: the place and the turn checked on the copy must
  // come from the barrel.
  std::unique_ptr<engine::GameObject> wreck = world.CreateDetachedObject("wreck");
  Health& health = Make<Health>("barrel", {3, 0, 4});
  health.transform().SetRotation(engine::EulerToQuat({0, 90, 0}));
  health.DeathSpawn = wreck.get();
  int deaths = 0;
  engine::Connection dying = health.OnDie.Connect([&](const Damage&) { ++deaths; });
  health.TakeDamage(Damage(150, DamageSource::Enemy, DamageType::Explosion));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(health.OnDie.listenerCount(), 0) << "OnDie can fire only once";
  engine::GameObject* copy = world.FindByName("wreck");
  ASSERT_NE(copy, nullptr) << "the death spawn";
  EXPECT_NEAR(glm::distance(copy->transform().position(), engine::Vec3(3, 0, 4)), 0.0f, 1e-5f);
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);

  // The reference turns false once the component is destroyed. After the frame below, health
  // itself must no longer be used.
  engine::Ref<Health> ref(&health);
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(HealthTest, AnObjectThatStaysOnDeathCanBeHealedAndKilledAgainWithoutListeners) {
  Health& health = Make<Health>("force field");
  health.dontDestroyOnDie = true;
  EventLog log;
  log.Listen(health);
  health.TakeDamage(Damage(100, DamageSource::Player, DamageType::HeavyBullet));
  // Runs a frame so that a destruction waiting for its end would have happened by the check below.
  Frames(1);
  engine::Ref<Health> ref(&health);
  EXPECT_TRUE(ref) << "dontDestroyOnDie keeps it";
  health.AddHealth(50);
  health.TakeDamage(Damage(50, DamageSource::Player, DamageType::HeavyBullet));
  // Health goes 100, 0, 50 and 0 again. The first death drops the OnDie listeners but leaves those
  // of OnHeal, so the heal is still logged.
  EXPECT_EQ(log.lines, (Lines{"Die 100", "Heal"})) << "the second death has no OnDie listener left";
}

}  // namespace
}  // namespace player_testing
