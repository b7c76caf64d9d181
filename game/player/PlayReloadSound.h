#pragma once
// PlayReloadSound: the two sounds of a reload, played as one-shots when the reload animation's
// events ask for them (the events sit on the animated weapon model, beside this component).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"

namespace engine {
class TypeRegistry;
}

class PlayReloadSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;         // plays the clips; silent without one
  engine::Asset<engine::AudioClip> clipRemoval;    // the magazine coming out
  engine::Asset<engine::AudioClip> clipInsertion;  // the magazine going in

  void PlayClipRemoval();
  void PlayClipInsertion();

  static void Register(engine::TypeRegistry& registry);
};
