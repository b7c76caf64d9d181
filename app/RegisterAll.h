#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every engine and game type the program can load from content.
void RegisterAllTypes(engine::TypeRegistry& registry);
