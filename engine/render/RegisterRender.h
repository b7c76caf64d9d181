#pragma once
// Registers every component, record and enum of the render library.
namespace engine {

class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
