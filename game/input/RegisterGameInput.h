#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the game's input and control settings.
void RegisterGameInputTypes(engine::TypeRegistry& registry);
