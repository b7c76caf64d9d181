#pragma once
// PlayOnEnable: whenever it is enabled, plays its particle effect, restarts its audio source and
// asks its random sound player for a sound; each is optional.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/RandomSound.h"

namespace engine {
class TypeRegistry;
}

class PlayOnEnable : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<RandomSound> soundPlayer;

  void OnEnable() override;

  static void Register(engine::TypeRegistry& registry);
};
