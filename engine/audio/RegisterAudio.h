#pragma once
// Registers the audio components (sources, listener, filters) with the type registry, and the
// content's sound and music assets (type "AudioClip").
namespace engine {

struct ContentFormats;
class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);
void RegisterAudioContent(const ContentFormats& formats);

}  // namespace engine
