#pragma once
// MusicToggle: on a settings or menu screen, switches the music object on or off from the stored
// "Music" setting, and can fade the music out.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class TypeRegistry;
}

class MusicToggle : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> music;  // the music object's source

  void OnStart() override { Evaluate(); }
  // Music object active unless "Music" is stored as 0.
  void Evaluate();
  // Lowers the music's volume by 0.02 every frame until it reaches 0.
  void FadeOut();

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Routine FadeOutRoutine();
};
