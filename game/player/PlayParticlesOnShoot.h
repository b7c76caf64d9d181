#pragma once
// PlayParticlesOnShoot: restarts a particle effect on every shot of its weapon (muzzle flash,
// the shotgun's pellet spray).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class TypeRegistry;
}

class Weapon;

class PlayParticlesOnShoot : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> fx;  // the effect; nothing plays without one
  engine::Ref<Weapon> weapon;              // empty: the weapon among this object's parents

  // Finds the weapon when unset and listens to its OnShoot.
  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void Play();
  engine::Connection shots_;
};
