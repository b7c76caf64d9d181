#pragma once
// Registers every component and record type of the services module.
namespace engine {

class TypeRegistry;
void RegisterServicesTypes(TypeRegistry& registry);

}  // namespace engine
