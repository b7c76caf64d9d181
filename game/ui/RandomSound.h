#pragma once
// RandomSound: plays one clip drawn at random from its list, once (overlapping) or as a loop,
// optionally when it starts and after a delay.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"

namespace engine {
class TypeRegistry;
}

class RandomSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;
  std::vector<engine::Asset<engine::AudioClip>> clips;
  bool playOnStart = false;
  bool loop = false;
  float delay = 0.0f;  // seconds after start before the first sound

  void OnStart() override;
  void PlaySound();

  static void Register(engine::TypeRegistry& registry);
};
