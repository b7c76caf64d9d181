#pragma once
// Registers every component type of the physics module.
namespace engine {

class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
