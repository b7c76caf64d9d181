// The player's gamepad rumble: each trigger (a hit on him, an explosion reaching him, a kill he
// makes) asks the input layer for its own rumble while the stored setting is on, and nothing
// while it is off; kills by others and hits that kill no one ask nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/common/GamePrefs.h"
#include "game/common/RegisterCommon.h"
#include "game/economy/RegisterEconomy.h"
#include "game/input/GamepadRumble.h"
#include "game/input/RegisterGameInput.h"
#include "game/player/Damage.h"
#include "game/player/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerManager.h"
#include "game/player/RegisterPlayer.h"

namespace {

// Checks which game events ask the input service for a gamepad rumble, and with what strengths and
// duration. The fixture builds a world with one player and one input service, and Fire turns a
// trigger into a call on the player's components or on a newly made enemy. The single test crosses
// three states of the stored setting with seven triggers, 21 rounds on the same player. Each round
// resets the setting and the request list, fires, ticks one frame and compares the list with the
// table.
enum class Trigger { Hit, CloseExplosion, FarExplosion, FaintExplosion, KillByPlayer, KillByEnemy, HitOnEnemy };

class GamepadRumbleTest : public ::testing::Test {
 protected:
  GamepadRumbleTest() {
    RegisterCommonTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterGameInputTypes(registry);
    world.CreateScene("Arena", 1);
    engine::GameObject& player = world.CreateObject("Player");
    player.SetTag("Player");
    health = &player.AddComponent<PlayerHealth>();
    health->maxHealth = health->currentHealth = 100.0f;
    hub = &player.AddComponent<PlayerManager>();
    player.AddComponent<GamepadRumble>();
    world.Tick(kFrame);
  }
  // The preference outlives the fixture, and the last rounds leave 0 stored, so without this a
  // later test would start with rumble off.
  ~GamepadRumbleTest() override { GamePrefs().DeleteKey(GamepadRumble::kSettingKey); }

  void Fire(Trigger trigger) {
    switch (trigger) {
      // Fired once per setting, so three hits of 10 against 100 health leave the shared player
      // alive for the later rounds.
      case Trigger::Hit: health->TakeDamage(Damage(10, DamageSource::Enemy, DamageType::LightBullet)); break;
      case Trigger::CloseExplosion: hub->OnExplosionNearby(1.0f); break;
      case Trigger::FarExplosion: hub->OnExplosionNearby(0.5f); break;
      case Trigger::FaintExplosion: hub->OnExplosionNearby(0.1f); break;
      // 500 against 100 health and no shield kills in one blow; the 5 of HitOnEnemy leaves the
      // enemy standing.
      case Trigger::KillByPlayer: Enemy().TakeDamage(Damage(500, DamageSource::Player, DamageType::LightBullet)); break;
      case Trigger::KillByEnemy: Enemy().TakeDamage(Damage(500, DamageSource::Enemy, DamageType::Explosion)); break;
      case Trigger::HitOnEnemy: Enemy().TakeDamage(Damage(5, DamageSource::Player, DamageType::LightBullet)); break;
    }
  }
  // Makes a new enemy on each call, so an earlier kill never affects a later trigger. The shield
  // is zeroed so that health alone decides whether a blow kills.
  EnemyHealth& Enemy() {
    EnemyHealth& enemy = world.CreateObject("enemy").AddComponent<EnemyHealth>();
    enemy.maxHealth = enemy.currentHealth = 100.0f;
    enemy.maxShield = enemy.curShield = 0.0f;
    return enemy;
  }

  static constexpr double kFrame = 1.0 / 60.0;
  // Declaration order matters: the world takes the registry and the input service takes the world,
  // so each is built after, and destroyed before, what it refers to.
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::InputService input{world, nullptr};
  PlayerHealth* health = nullptr;
  PlayerManager* hub = nullptr;
};

TEST_F(GamepadRumbleTest, EachTriggerAsksItsOwnRumbleOnlyWhileTheSettingIsOn) {
  using Kind = GamepadRumble::Kind;
  constexpr Kind hit = GamepadRumble::kHit, blast = GamepadRumble::kExplosion, kill = GamepadRumble::kKill;
  const float floor = GamepadRumble::kExplosionFloor;
  struct Case {
    std::string name;
    Trigger trigger;
    std::optional<engine::RumbleRequest> asked;  // with the setting on; none: no request
  };
  // Explosion strength scales both motors but not the duration: 0.5 halves low and high, while 0.1
  // is raised to the floor.
  const Case cases[] = {
      {"a hit on the player", Trigger::Hit, engine::RumbleRequest{hit.low, hit.high, hit.durationMs}},
      {"an explosion at full strength", Trigger::CloseExplosion,
       engine::RumbleRequest{blast.low, blast.high, blast.durationMs}},
      {"an explosion at half strength", Trigger::FarExplosion,
       engine::RumbleRequest{blast.low * 0.5f, blast.high * 0.5f, blast.durationMs}},
      {"a faint explosion is felt at the floor", Trigger::FaintExplosion,
       engine::RumbleRequest{blast.low * floor, blast.high * floor, blast.durationMs}},
      {"a kill by the player", Trigger::KillByPlayer, engine::RumbleRequest{kill.low, kill.high, kill.durationMs}},
      {"a kill by someone else", Trigger::KillByEnemy, std::nullopt},
      {"a hit the player lands that kills no one", Trigger::HitOnEnemy, std::nullopt},
  };
  // An absent key is a separate state from a stored 0 and counts as on.
  const struct {
    const char* name;
    std::optional<int> stored;
    bool on;
  } settings[] = {{"setting absent", std::nullopt, true}, {"setting on", 1, true}, {"setting off", 0, false}};
  for (const auto& setting : settings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(setting.name) + ", " + c.name);
      GamePrefs().DeleteKey(GamepadRumble::kSettingKey);
      if (setting.stored) GamePrefs().SetInt(GamepadRumble::kSettingKey, *setting.stored);
      input.ClearRumbleRequests();
      Fire(c.trigger);
      // The list is read after a full frame, so requests made during the tick count too.
      world.Tick(kFrame);
      const std::vector<engine::RumbleRequest>& asked = input.RumbleRequests();
      if (!setting.on || !c.asked) {
        EXPECT_TRUE(asked.empty());
        continue;
      }
      // Exactly one, so a doubled request fails; the assert also stops the test before asked[0] is
      // read from an empty list.
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_FLOAT_EQ(asked[0].low, c.asked->low);
      EXPECT_FLOAT_EQ(asked[0].high, c.asked->high);
      EXPECT_EQ(asked[0].durationMs, c.asked->durationMs);
    }
  }
}

}  // namespace
