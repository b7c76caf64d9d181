// The enemy's hit and death sounds: which list each kind of hit draws from, through the shared
// sound-effect player, and a death sound that goes on after the enemy is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/economy/RegisterEconomy.h"
#include "game/enemies/PlaySoundOnEnemyHit.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/player/Damage.h"
#include "game/player/EnemyHealth.h"
#include "game/player/RegisterPlayer.h"
#include "game/ui/RegisterGameUi.h"
#include "game/ui/SoundFXPlayer.h"

namespace {

std::shared_ptr<engine::AudioClip> Tone(const char* name) {
  // A hit is counted one frame after it lands, so a clip of this length is still playing when the
  // test looks.
  return std::make_shared<engine::AudioClip>(name, std::vector<float>(44100, 0.1f));  // one second
}

// The source is kept in `sfxSource` because the tests measure sounds by its count of one-shots.
// Enemies get no source of their own here, so what they play has to go through the shared object.
class PlaySoundOnEnemyHitTest : public ::testing::Test {
 protected:
  PlaySoundOnEnemyHitTest() {
    engine::RegisterAudioTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterGameUiTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterEnemyTypes(registry);
    world.CreateScene("Arena", 1);
    engine::GameObject& shared = world.CreateObject("Sound Effects");
    sfxSource = &shared.AddComponent<engine::AudioSource>();
    shared.AddComponent<SoundFXPlayer>().source = sfxSource;
  }

  // An enemy of health 100 behind `shield` whose sounds are only the lists named in `lists`
  // ("shield", "flesh", "die").
  EnemyHealth& Enemy(float shield, const std::string& lists) {
    engine::GameObject& object = world.CreateObject("enemy");
    EnemyHealth& health = object.AddComponent<EnemyHealth>();
    health.maxHealth = health.currentHealth = 100.0f;
    health.maxShield = health.curShield = shield;
    PlaySoundOnEnemyHit& sounds = object.AddComponent<PlaySoundOnEnemyHit>();
    // A plain substring search, so "shield flesh" fills both lists and a name left out keeps its
    // list empty. Two clips per list let the component choose; the tests count sounds and do not
    // depend on which clip it picks.
    if (lists.find("shield") != std::string::npos) sounds.ShieldHitSounds = {Tone("ring"), Tone("ping")};
    if (lists.find("flesh") != std::string::npos) sounds.FleshHitSounds = {Tone("clank"), Tone("thud")};
    if (lists.find("die") != std::string::npos) sounds.DieSound = Tone("whine");
    // Lets the new components start before the caller deals any damage.
    world.Tick(kFrame);
    return health;
  }

  static constexpr double kFrame = 1.0 / 60.0;
  // Declared before the world, which keeps a reference to it; the audio service in turn needs the
  // world.
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::AudioService audio{world, engine::AudioService::Options{}};
  engine::AudioSource* sfxSource = nullptr;
};

TEST_F(PlaySoundOnEnemyHitTest, EachKindOfHitPlaysFromItsOwnListOnTheSharedPlayer) {
  struct Case {
    std::string name;
    float shield;  // of the enemy
    float hit;     // the hit's amount
    std::string lists;
    int sounds;  // one-shots on the shared player afterwards
  };
  // Health is 100 throughout. A hit of 20 leaves either the shield at 40 or the health at 80, and
  // 150 without a shield kills. In the last case 80 against a shield of 60 leaves 20 for health,
  // so the enemy survives at 80 and neither the shield list nor the die sound may add to the
  // count.
  const Case cases[] = {
      {"shield hit, shield list", 60.0f, 20.0f, "shield", 1},
      {"shield hit, other lists only", 60.0f, 20.0f, "flesh die", 0},
      {"health hit, flesh list", 0.0f, 20.0f, "flesh", 1},
      {"health hit, other lists only", 0.0f, 20.0f, "shield die", 0},
      {"death, die sound", 0.0f, 150.0f, "die", 1},
      {"death, hit lists only", 0.0f, 150.0f, "shield flesh", 0},
      // The breaking hit's remainder reaches health: a flesh hit, no shield hit.
      {"shield breaks, every list", 60.0f, 80.0f, "shield flesh die", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's one-second tone would still be playing after these few frames and would
    // be counted again.
    sfxSource->Stop();
    world.Tick(kFrame);
    ASSERT_EQ(sfxSource->OneShotCount(), 0);
    EnemyHealth& enemy = Enemy(c.shield, c.lists);
    enemy.TakeDamage(Damage(c.hit, DamageSource::Player, DamageType::LightBullet));
    world.Tick(kFrame);
    EXPECT_EQ(sfxSource->OneShotCount(), c.sounds);
    if (enemy.alive()) world.Destroy(&enemy.gameObject());
    world.Tick(kFrame);
  }
}

TEST_F(PlaySoundOnEnemyHitTest, TheDeathSoundOutlivesTheEnemy) {
  EnemyHealth& enemy = Enemy(0.0f, "die");
  enemy.TakeDamage(Damage(500, DamageSource::Player, DamageType::Explosion));
  // Ten frames are about 0.17 s: enough for the enemy to be removed, yet well inside the
  // one-second tone.
  for (int i = 0; i < 10; ++i) world.Tick(kFrame);
  EXPECT_EQ(world.FindByName("enemy"), nullptr) << "the enemy is gone";
  EXPECT_EQ(sfxSource->OneShotCount(), 1) << "its death sound still plays";
}

TEST_F(PlaySoundOnEnemyHitTest, WithoutTheSharedPlayerOrAnEnemyHealthNothingPlaysOrFails) {
  // The shared player goes before the enemy is made, so the enemy never has one to find.
  // `sfxSource` points to a removed object from here on and must not be read in this test.
  world.Destroy(&sfxSource->gameObject());
  world.Tick(kFrame);
  EnemyHealth& enemy = Enemy(0.0f, "shield flesh die");
  // The first hit takes health from 100 to 80 and the second kills, so both the flesh and the
  // death path run with nothing to play on.
  enemy.TakeDamage(Damage(20, DamageSource::Player, DamageType::LightBullet));
  enemy.TakeDamage(Damage(200, DamageSource::Player, DamageType::LightBullet));
  // This object has no EnemyHealth, so after its first tick the component's reference must still
  // be empty.
  PlaySoundOnEnemyHit& alone = world.CreateObject("no health").AddComponent<PlaySoundOnEnemyHit>();
  world.Tick(kFrame);
  EXPECT_FALSE(alone.enemyHealth);
}

}  // namespace
