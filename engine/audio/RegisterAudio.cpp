/*
 * Makes the audio component types known to the given registry by handing it to each type's own
 * Register function.
 */
#include "engine/audio/RegisterAudio.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HighPassFilter.h"
#include "engine/audio/LowPassFilter.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  AudioSource::Register(registry);
  AudioListener::Register(registry);
  LowPassFilter::Register(registry);
  HighPassFilter::Register(registry);
}

}  // namespace engine
