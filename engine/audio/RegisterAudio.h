#pragma once
// Registers the audio components (sources, listener, filters) with the type registry.
namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
