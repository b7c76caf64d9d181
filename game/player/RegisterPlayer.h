#pragma once
namespace engine {
struct ContentFormats;
class TypeRegistry;
}  // namespace engine

// Registers every type of the player and weapons: the damage model, health components, dead
// bodies and the camera shake, and ResetPlayerStatics.
void RegisterPlayerTypes(engine::TypeRegistry& registry);

// Gives the folder's statics their start-of-program values (the registered camera shaker, the
// pickup and inventory events, the weapon catalogue).
void ResetPlayerStatics();

// The inventory's content formats: the weapon directory asset's loader and the load-time checks
// of weapon spawners and pickups (InventoryContentChecks).
void RegisterPlayerContent(const engine::ContentFormats& formats);
