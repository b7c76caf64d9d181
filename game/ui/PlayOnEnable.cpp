/*
 * Starts up to three optional effects together each time the component is enabled.
 */
#include "game/ui/PlayOnEnable.h"

#include "engine/core/TypeRegistry.h"

void PlayOnEnable::OnEnable() {
  if (particle) particle->Play();
  if (audioSource) {
    // Stopping first makes the sound begin again from its start when it is still playing from an
    // earlier enable.
    if (audioSource->IsPlaying()) audioSource->Stop();
    audioSource->Play();
  }
  if (soundPlayer) soundPlayer->PlaySound();
}

void PlayOnEnable::Register(engine::TypeRegistry& registry) {
  registry.Component<PlayOnEnable>("PlayOnEnable")
      .Field("particle", &PlayOnEnable::particle)
      .Field("audioSource", &PlayOnEnable::audioSource)
      .Field("soundPlayer", &PlayOnEnable::soundPlayer);
}
