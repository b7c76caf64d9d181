#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the player and weapons: the damage model, health components, dead
// bodies and the camera shake.
void RegisterPlayerTypes(engine::TypeRegistry& registry);
