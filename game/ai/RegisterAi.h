#pragma once
namespace engine {
struct ContentFormats;
class TypeRegistry;
}  // namespace engine

namespace SquadAI {
// Registers every type of the squad AI, and ResetAiStatics.
void RegisterAiTypes(engine::TypeRegistry& registry);
// Gives every static of the module its start-of-program value (the squad manager, the spawners'
// flags and level clear, the shared player-spotted stamp); run by the last world there is when
// it is torn down.
void ResetAiStatics();
// Checks every EnemySpawner's settings as its content loads, as the spawner checks them.
void RegisterAiContent(const engine::ContentFormats& formats);
}  // namespace SquadAI
