/*
 * Plays clips as one-shots on a shared source, ignoring the call if either is missing.
 */
#include "game/ui/SoundFXPlayer.h"

#include "engine/core/TypeRegistry.h"

void SoundFXPlayer::PlaySound(const engine::Asset<engine::AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

void SoundFXPlayer::Register(engine::TypeRegistry& registry) {
  registry.Component<SoundFXPlayer>("SoundFXPlayer").Field("source", &SoundFXPlayer::source);
}
