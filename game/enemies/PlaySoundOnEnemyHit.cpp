/*
 * Connects three EnemyHealth events to the shared SoundFXPlayer, which is looked up at each event
 * and not kept. OnStart makes the connections, and an object without EnemyHealth gets none and
 * stays silent. Shield and health hits share PlayRandom, while death plays its one clip directly.
 */
#include "game/enemies/PlaySoundOnEnemyHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/EnemyHealth.h"
#include "game/ui/SoundFXPlayer.h"

void PlaySoundOnEnemyHit::OnStart() {
  enemyHealth = gameObject().GetComponent<EnemyHealth>();
  EnemyHealth* health = enemyHealth.get();
  if (!health) return;
  shieldHit_ = health->OnHitShield.Connect([this] { PlayRandom(ShieldHitSounds); });
  damaged_ = health->OnDamage.Connect([this](const Damage&) { PlayRandom(FleshHitSounds); });
  died_ = health->OnDie.Connect([this](const Damage&) {
    if (SoundFXPlayer* player = SoundFXPlayer::SFX.get()) player->PlaySound(DieSound);
  });
}

void PlaySoundOnEnemyHit::PlayRandom(const std::vector<engine::Asset<engine::AudioClip>>& sounds) {
  SoundFXPlayer* player = SoundFXPlayer::SFX.get();
  if (!player || sounds.empty()) return;
  // The upper bound is taken as exclusive: three sounds give 0, 1 or 2. An empty list has no valid
  // index, hence the check above.
  const int pick = picks_.Range(0, static_cast<int>(sounds.size()));
  player->PlaySound(sounds[static_cast<std::size_t>(pick)]);
}

void PlaySoundOnEnemyHit::Register(engine::TypeRegistry& registry) {
  registry.Component<PlaySoundOnEnemyHit>("PlaySoundOnEnemyHit")
      .Field("ShieldHitSounds", &PlaySoundOnEnemyHit::ShieldHitSounds)
      .Field("FleshHitSounds", &PlaySoundOnEnemyHit::FleshHitSounds)
      .Field("DieSound", &PlaySoundOnEnemyHit::DieSound);
}
