#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the shared game module.
void RegisterCommonTypes(engine::TypeRegistry& registry);
