#pragma once
// MusicManager: the scene's music player. It colours the music with its filters to mark the
// phases of a round: high-passed during the round start, low-passed after the level is clear,
// full during play, faded out at game over. The static operations do nothing without an instance.
#include "engine/audio/AudioSource.h"
#include "engine/audio/HighPassFilter.h"
#include "engine/audio/LowPassFilter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class MusicManager : public engine::Component {
 public:
  // The current instance, set when it starts.
  inline static engine::Ref<MusicManager> music;

  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::HighPassFilter> highPass;
  engine::Ref<engine::LowPassFilter> lowPass;
  float highPassFrequency = 1200.0f;  // Hz: the round-start sound
  float lowPassFrequency = 600.0f;    // Hz: the level-clear sound
  // 0 returning to normal, 1 high-passed, -1 low-passed, -2 fading out, 2 normal and idle.
  int state = 0;

  static void PlayMusic();
  static void FadeHighpass();
  static void FadeToNormal();
  static void FadeLowpass();
  static void Fadeout();

  void OnStart() override;
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void SetFilters(bool highPassOn, bool lowPassOn);
};
