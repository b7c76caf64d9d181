/*
 * Plays each clip as a one-shot on the shared source, skipping it silently when the source or that
 * clip is unset.
 */
#include "game/player/PlayReloadSound.h"

#include "engine/core/TypeRegistry.h"

void PlayReloadSound::PlayClipRemoval() {
  if (source && clipRemoval) source->PlayOneShot(clipRemoval);
}

void PlayReloadSound::PlayClipInsertion() {
  if (source && clipInsertion) source->PlayOneShot(clipInsertion);
}

void PlayReloadSound::Register(engine::TypeRegistry& registry) {
  // The methods are registered under string names, so anything that calls them by name depends on
  // these strings.
  registry.Component<PlayReloadSound>("PlayReloadSound")
      .Field("source", &PlayReloadSound::source)
      .Field("clipRemoval", &PlayReloadSound::clipRemoval)
      .Field("clipInsertion", &PlayReloadSound::clipInsertion)
      .Method("PlayClipRemoval", &PlayReloadSound::PlayClipRemoval)
      .Method("PlayClipInsertion", &PlayReloadSound::PlayClipInsertion);
}
