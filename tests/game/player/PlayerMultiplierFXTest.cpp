// The player's multiplier effect follows the shown multiplier: it runs at 3 only, and a drop
// from 3 stops it (its sparks fade out rather than vanish).
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRender.h"
#include "game/economy/CashManager.h"
#include "game/economy/RegisterEconomy.h"
#include "game/player/PlayerMultiplierFX.h"
#include "game/player/RegisterPlayer.h"

namespace {

// Drives a particle effect through the static CashManager::OnMultiplierChange and checks after
// each value whether it plays. The listener is then destroyed, and a further 3 must leave the
// effect stopped.
TEST(PlayerMultiplierFXTest, TheEffectRunsWhileTheMultiplierIsThreeAndStopsOnAnyOtherValue) {
  engine::TypeRegistry registry;
  engine::RegisterRenderTypes(registry);
  RegisterEconomyTypes(registry);
  RegisterPlayerTypes(registry);
  engine::World world(registry);
  world.CreateScene("Arena", 1);
  engine::GameObject& player = world.CreateObject("Player");
  // The effect sits on an object of its own, not under the player, so it can still be inspected
  // once the player is destroyed.
  auto& effect = world.CreateObject("Multiplier Effect").AddComponent<engine::ParticleSystem>();
  effect.playOnEnable = false;
  effect.settings.rate = 60.0f;
  effect.settings.lifetime = {2.0f, 2.0f};
  effect.Stop();
  auto& fx = player.AddComponent<PlayerMultiplierFX>();
  fx.effect = &effect;
  world.Tick(1.0 / 60.0);
  ASSERT_FALSE(effect.isPlaying());

  const struct {
    int multiplier;
    bool playing;
  } steps[] = {{2, false}, {3, true}, {2, false}, {3, true}, {1, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.multiplier);
    CashManager::OnMultiplierChange(step.multiplier);
    EXPECT_EQ(effect.isPlaying(), step.playing);
    if (!step.playing && step.multiplier == 1) {
      effect.Advance(0.1f);
      EXPECT_TRUE(effect.isAlive()) << "the live sparks finish their lives";
    }
    // At 60 sparks a second, 0.25 s emits about 15, each living 2 s, so some are still alive 0.1 s
    // after the final drop from 3 to 1.
    if (step.playing) effect.Advance(0.25f);
  }
  world.Destroy(&player);
  world.Tick(1.0 / 60.0);
  CashManager::OnMultiplierChange(3);
  EXPECT_FALSE(effect.isPlaying()) << "a destroyed listener no longer hears the multiplier";
}

}  // namespace
