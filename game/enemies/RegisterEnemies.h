#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the enemy bodies and level dressing.
void RegisterEnemyTypes(engine::TypeRegistry& registry);
