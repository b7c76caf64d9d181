#include "game/player/PlayParticlesOnShoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/Weapon.h"

void PlayParticlesOnShoot::OnStart() {
  if (!weapon) weapon = gameObject().GetComponentInParent<Weapon>();
  if (weapon) shots_ = weapon->OnShoot.Connect([this] { Play(); });
}

void PlayParticlesOnShoot::Play() {
  if (!fx) return;
  // A new cycle for every shot, so its bursts go off again while the last shot's particles live on.
  fx->Stop();
  fx->Play();
}

void PlayParticlesOnShoot::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayParticlesOnShoot>("PlayParticlesOnShoot")
      .Field("fx", &PlayParticlesOnShoot::fx)
      .Field("weapon", &PlayParticlesOnShoot::weapon);
}
