#pragma once
// Registers every component and record type of the pool module.
namespace engine {

class TypeRegistry;
void RegisterPoolTypes(TypeRegistry& registry);

}  // namespace engine
