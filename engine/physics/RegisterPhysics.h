#pragma once
// Registers every component type of the physics module, and its content formats: assets of type
// "CollisionMesh" and the colliders' settings checked as they load.
namespace engine {

struct ContentFormats;
class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);
void RegisterPhysicsContent(const ContentFormats& formats);

}  // namespace engine
