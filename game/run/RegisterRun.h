#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the run flow.
void RegisterRunTypes(engine::TypeRegistry& registry);
