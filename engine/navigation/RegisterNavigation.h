#pragma once
// Registers every component type of the navigation module, and its content checks: a
// SceneNavMesh's settings as they load, and in every scene the validator builds, each mesh that
// the scene's load would build (settings, size limits, a walkable surface for the agent).
namespace engine {

struct ContentFormats;
class TypeRegistry;
void RegisterNavigationTypes(TypeRegistry& registry);
void RegisterNavigationContent(const ContentFormats& formats);

}  // namespace engine
