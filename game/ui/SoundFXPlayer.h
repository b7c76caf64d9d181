#pragma once
// SoundFXPlayer: the scene's shared sound-effect player, for sounds of objects that may be
// destroyed before their sound ends.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"

namespace engine {
class TypeRegistry;
}

class SoundFXPlayer : public engine::Component {
 public:
  inline static engine::Ref<SoundFXPlayer> SFX;  // set at creation

  engine::Ref<engine::AudioSource> source;

  // Plays `clip` once on the shared source; overlapping sounds allowed.
  void PlaySound(const engine::Asset<engine::AudioClip>& clip);

  void OnCreate() override { SFX = this; }

  static void Register(engine::TypeRegistry& registry);
};
