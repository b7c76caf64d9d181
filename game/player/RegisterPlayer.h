#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the player and weapons: the damage model, health components, dead
// bodies and the camera shake, and ResetPlayerStatics.
void RegisterPlayerTypes(engine::TypeRegistry& registry);

// Gives the folder's statics their start-of-program values (the registered camera shaker).
void ResetPlayerStatics();
