#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the economy and progression.
void RegisterEconomyTypes(engine::TypeRegistry& registry);
