// The player's health: every hit shakes the camera; death raises OnDie, then OnPlayerDead, and
// deactivates the player without destroying him.
#include "HealthFixture.h"

#include "game/player/ScreenShake.h"

namespace player_testing {
namespace {

using Lines = std::vector<std::string>;

Damage EnemyHit(float amount) { return Damage(amount, DamageSource::Enemy, DamageType::LightBullet); }

class PlayerHealthTest : public HealthFixture {
 protected:
  PlayerHealthTest() {
    engine::GameObject& camera = world.CreateObject("camera");
    shaker = &camera.AddComponent<ScreenShake>();
    shaker->cameraToShake = &camera.transform();
    Frames(1);  // the shaker registers when it starts
  }
  // screenShaker is static and outlives the fixture. It is cleared here, before the base class
  // takes the world down, so the next test does not begin with this one's shaker.
  ~PlayerHealthTest() override { ScreenShake::screenShaker.Reset(); }

  PlayerHealth& Player() {
    PlayerHealth& player = Make<PlayerHealth>("player");
    player.gameObject().SetTag("Player");
    return player;
  }

  ScreenShake* shaker = nullptr;
};

TEST_F(PlayerHealthTest, EveryHitShakesTheCameraToAtLeastAThird) {
  PlayerHealth& player = Player();
  struct Case {
    float shakeBefore, damage, shakeAfter;
  };
  // One player takes all four hits, so the order matters: 200 kills him and comes last. A hit of 0
  // still lifts 0.1 to 0.3, while 2.0 stays, as a hit never lowers a stronger shake.
  for (const Case& c : {Case{0.0f, 10, 0.3f}, Case{0.1f, 0, 0.3f}, Case{2.0f, 10, 2.0f}, Case{0.0f, 200, 0.3f}}) {
    shaker->currentShake = c.shakeBefore;
    player.TakeDamage(EnemyHit(c.damage));
    EXPECT_FLOAT_EQ(shaker->currentShake, c.shakeAfter);
  }
}

TEST_F(PlayerHealthTest, DeathRaisesOnDieBeforeOnPlayerDeadAndDeactivatesThePlayer) {
  for (bool dontDestroy : {false, true}) {
    SCOPED_TRACE(dontDestroy ? "dontDestroyOnDie set" : "dontDestroyOnDie clear");
    PlayerHealth& player = Player();
    player.dontDestroyOnDie = dontDestroy;
    // DeathSpawn is given a plain pointer; marker owns the object and keeps it alive to the end of
    // the pass.
    std::unique_ptr<engine::GameObject> marker = world.CreateDetachedObject("grave");
    player.DeathSpawn = marker.get();
    EventLog log;
    log.Listen(player);
    engine::Ref<engine::GameObject> object(&player.gameObject());
    bool activeDuringEvents = false;
    engine::Connection probe = player.OnPlayerDead.Connect([&] { activeDuringEvents = object->activeSelf(); });

    player.TakeDamage(EnemyHit(60));
    // 60 and 40 use up his health exactly. The killing hit is logged as Die alone, with no Damage
    // 40 before it.
    player.TakeDamage(EnemyHit(40));
    EXPECT_EQ(log.lines, (Lines{"Damage 60", "Die 40", "PlayerDead"}));
    EXPECT_TRUE(activeDuringEvents) << "the listeners run before the deactivation";
    EXPECT_FALSE(object->activeSelf()) << "deactivated at once";
    EXPECT_NE(world.FindByName("grave"), nullptr) << "the death spawn";
    // log and probe are still in scope, so the zero counts come from the death itself dropping its
    // listeners.
    EXPECT_EQ(player.OnDie.listenerCount(), 0);
    EXPECT_EQ(player.OnPlayerDead.listenerCount(), 0);
    Frames(2);
    EXPECT_TRUE(object) << "never destroyed";
    EXPECT_FALSE(object->activeInHierarchy());

    // A hit on the dead player (an explosion's splash) changes nothing that listens.
    player.TakeDamage(EnemyHit(10));
    EXPECT_EQ(log.lines.size(), 3u);
    // Death leaves the object in the world, so the pass removes it before the next one makes its
    // own player.
    world.Destroy(object.get());
    Frames(1);
  }
}

}  // namespace
}  // namespace player_testing
