/*
 * Hooks the audio components into the type registry and teaches the asset loaders to build an
 * AudioClip from its settings.
 */
#include "engine/audio/RegisterAudio.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HighPassFilter.h"
#include "engine/audio/LowPassFilter.h"
#include "engine/content/ContentFormats.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  AudioSource::Register(registry);
  AudioListener::Register(registry);
  LowPassFilter::Register(registry);
  HighPassFilter::Register(registry);
}

void RegisterAudioContent(const ContentFormats& formats) {
  formats.loaders.Register<AudioClip>(AudioClipLoader::kAssetType, [](AssetLoadContext& context) {
    AudioClipLoad load = AudioClipLoader::FromSettings(context.settings(), context.file(), "/settings");
    // The loader collects its errors in a list, so they are passed on one by one to the context,
    // with "/settings" as the prefix given for their pointers.
    for (const ContentError& error : load.errors) context.Error(error.where, error.reason);
    return load.clip;
  });
}

}  // namespace engine
