/*
 * Picks a random clip and plays it through one source, at start or on request.
 */
#include "game/ui/RandomSound.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

void RandomSound::OnStart() {
  if (!playOnStart) return;
  // The delayed call goes by name, so the string must match the method registered below.
  if (delay > 0.0f) Invoke("PlaySound", delay);
  else PlaySound();
}

void RandomSound::PlaySound() {
  // An empty list leaves no clip to draw.
  if (!source || clips.empty()) return;
  const auto& clip = clips[static_cast<std::size_t>(engine::GlobalRandom().Range(0, static_cast<int>(clips.size())))];
  if (!loop) {
    source->PlayOneShot(clip);
    return;
  }
  // A one-shot cannot loop, so looping takes over the source's own clip and replaces what it was
  // playing.
  source->clip = clip;
  source->loop = true;
  source->Play();
}

void RandomSound::Register(engine::TypeRegistry& registry) {
  registry.Component<RandomSound>("RandomSound")
      .Field("source", &RandomSound::source)
      .Field("clips", &RandomSound::clips)
      .Field("playOnStart", &RandomSound::playOnStart)
      .Field("loop", &RandomSound::loop)
      .Field("delay", &RandomSound::delay)
      .Method("PlaySound", &RandomSound::PlaySound);
}
