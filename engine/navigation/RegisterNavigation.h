#pragma once
// Registers every component type of the navigation module.
namespace engine {

class TypeRegistry;
void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace engine
