#pragma once
// PlaySoundOnEnemyHit: an enemy's hit and death sounds. A hit on its shield plays a random
// entry of ShieldHitSounds, a hit on its health a random entry of FleshHitSounds (uniform over
// the list), its death DieSound. They play through the scene's shared sound-effect player, so a
// sound goes on after the enemy is destroyed; without that player, or with an empty list,
// nothing plays. The picks come from the component's own random source, so which sound plays
// never shifts the game's random sequence (waves, enemy decisions) of a seeded run.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"

namespace engine {
class TypeRegistry;
}

class EnemyHealth;

class PlaySoundOnEnemyHit : public engine::Component {
 public:
  static constexpr std::uint64_t kPickSeed = 0x5EED50D;

  // ---- Settings ----
  std::vector<engine::Asset<engine::AudioClip>> ShieldHitSounds;
  std::vector<engine::Asset<engine::AudioClip>> FleshHitSounds;
  engine::Asset<engine::AudioClip> DieSound;

  // ---- State ----
  engine::Ref<EnemyHealth> enemyHealth;  // of the same scene object, taken at start

  // Takes the object's EnemyHealth and listens to its shield hits, hits and death.
  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void PlayRandom(const std::vector<engine::Asset<engine::AudioClip>>& sounds);

  engine::Random picks_{kPickSeed};

  engine::Connection shieldHit_;
  engine::Connection damaged_;
  engine::Connection died_;
};
