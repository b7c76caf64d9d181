#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the HUD, menus, music and sound, and ResetGameUiStatics.
void RegisterGameUiTypes(engine::TypeRegistry& registry);
// Gives every static of the module its start-of-program value (the HUD, the music and sound
// players); run by the last world there is when it is torn down.
void ResetGameUiStatics();
