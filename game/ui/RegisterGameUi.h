#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the HUD, menus, music and sound.
void RegisterGameUiTypes(engine::TypeRegistry& registry);
